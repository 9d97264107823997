#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Opens web links in the system browser. Only http and https links are opened, so a link read
// from a data file can never start a program or open a local file.
class UrlOpener {
  public:
    // A headless opener only logs and records what it was asked to open.
    UrlOpener(Log& log, bool headless);

    // False when the link was refused or the system could not open it.
    bool open(const std::string& url);
    // Every accepted link, in order, also in headless runs.
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    Log& log_;
    bool headless_;
    std::vector<std::string> opened_;
};

// host + path + "?id=" + the form-encoded id, e.g. an app's page in a store.
std::string storeLink(std::string_view host, std::string_view path, std::string_view id);

}  // namespace engine
