#pragma once
// What the game asks of the operating system: open an address (store, mail), quit, the app's
// version and package id, the engine's name, the OS and device, the local date and time.
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace zentik {

class SystemServices {
public:
    // Opens the address with the system's handler (the real driver installs the opener);
    // the trace records it as "url" either way.
    void OpenURL(const std::string& url);
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    void Quit();
    bool quitRequested() const { return quit_; }

    std::string appVersion() const;
    std::string packageId() const;
    std::string engineName() const { return "Zentik engine"; }
    std::string engineVersion() const;
    std::string operatingSystem() const;
    std::string deviceModel() const;

    // Local date and time; tests may pin the clock.
    std::tm LocalNow() const;
    void SetClockForTests(std::optional<std::time_t> fixed) { fixedNow_ = fixed; }
    // The text form in the user's culture ("dd.MM.yyyy HH:mm:ss" for Russian and Ukrainian,
    // "M/d/yyyy h:mm:ss AM" for English) and the parser that reads it back.
    static std::string FormatDateTime(const std::tm& t, const std::string& language);
    static std::optional<std::tm> ParseDateTime(const std::string& text, const std::string& language);

private:
    std::function<bool(const std::string&)> opener_;
    bool quit_ = false;
    std::optional<std::time_t> fixedNow_;
};

}  // namespace zentik
