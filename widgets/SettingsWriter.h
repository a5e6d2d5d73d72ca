#pragma once

#include <functional>

// One owner's write of its settings section, as the owner makes it when it goes at the end
// of a run, known to the application while this lives: for the ends of a session that
// destroy no window, the session manager's commit and a display connection that is lost
// (the toolkit then ends the program on the spot), TApplication::writeSettingsNow() runs
// every one. The owner keeps it while its section is bound, and lets it go before it writes
// the section itself as it is destroyed. Without the program's application object (a test
// on a plain one) it does nothing.
class SettingsWriter {
public:
    explicit SettingsWriter(std::function<void()> write);
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    // Writes the section; raises Error when the file system refuses it.
    void operator()() const { write(); }

private:
    std::function<void()> write;
};
