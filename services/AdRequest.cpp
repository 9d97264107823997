/*
 * Collects the settings of an ad request through chained calls: each setter returns the builder,
 * and Build() copies the result into a request. List settings are appended, so a repeated call
 * leaves both pairs, while the consent answer is a separate flag where the last call wins.
 */
#include "services/AdRequest.h"

#include <cstdio>

namespace services {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& device) {
    settings_.emplace_back("testDevice", device);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(const std::string& keyword) {
    settings_.emplace_back("keyword", keyword);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
    settings_.emplace_back("gender", gender == Gender::Male     ? "male"
                                     : gender == Gender::Female ? "female"
                                                                : "unknown");
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(Date date) {
    char text[32];
    // Zero padding fixes the width, so 1985, 1 and 1 become "1985-01-01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    settings_.emplace_back("birthday", text);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    settings_.emplace_back("childDirected", childDirected ? "true" : "false");
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetPersonalisedAds(bool personalised) {
    personalised_ = personalised;
    return *this;
}

std::string AdRequest::consentWords() const {
    return personalised_ ? "personalised ads: yes" : "personalised ads: no";
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    // Key and value share one string: "color_bg" and "9B30FF" are stored as "color_bg=9B30FF"
    // under "extra".
    settings_.emplace_back("extra", key + "=" + value);
    return *this;
}

}  // namespace services
