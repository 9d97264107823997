#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services {

// What the first ad service is asked for with a load. The stand-in keeps every setting in the
// order it was given, as the real client would send it.
class AdRequest {
  public:
    using Setting = std::pair<std::string, std::string>;
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0, month = 0, day = 0;
    };
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    class Builder {
      public:
        Builder& AddTestDevice(const std::string& device);
        Builder& AddKeyword(const std::string& keyword);
        Builder& SetGender(Gender gender);
        Builder& SetBirthday(Date date);
        Builder& TagForChildDirectedTreatment(bool childDirected);
        Builder& AddExtra(const std::string& key, const std::string& value);
        // The player's answer to the ads question (shell/PlayerChoices.h): a real build hands
        // it to the network's consent call; false asks for ads that are not personalised.
        Builder& SetPersonalisedAds(bool personalised);
        AdRequest Build() const { return AdRequest(settings_, personalised_); }

      private:
        std::vector<Setting> settings_;
        bool personalised_ = false;
    };

    AdRequest() = default;
    // ("testDevice", "SIMULATOR"), ("keyword", "game"), ("gender", "male"),
    // ("birthday", "1985-01-01"), ("childDirected", "false"), ("extra", "color_bg=9B30FF")
    const std::vector<Setting>& settings() const { return settings_; }
    bool personalisedAds() const { return personalised_; }
    // "personalised ads: yes" / "personalised ads: no", as the stand-ins log it.
    std::string consentWords() const;

  private:
    AdRequest(std::vector<Setting> settings, bool personalised)
        : settings_(std::move(settings)), personalised_(personalised) {}
    std::vector<Setting> settings_;
    bool personalised_ = false;
};

}  // namespace services
