#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A session manager of the test's own, speaking the X session management protocol (XSMP)
// over ICE on a local socket, enough for one client: it takes the client's registration and
// asks it to save itself as a desktop's logout does, then to die. A program started with
// SESSION_MANAGER set to address() registers with it while its toolkit starts, so that
// waitForClient() is to be called right after starting it.
class StandInSessionManager {
public:
    StandInSessionManager();
    ~StandInSessionManager();
    StandInSessionManager(const StandInSessionManager &) = delete;
    StandInSessionManager &operator=(const StandInSessionManager &) = delete;

    // Listens; false, with a message, when it cannot.
    bool start(QString *error);
    // What SESSION_MANAGER is to hold.
    QByteArray address() const;

    // Each waits until the client has answered, or the time is up; false then.
    bool waitForClient(int timeoutMs);
    // A logout's request: the client commits its data (and saves its state); true once it
    // has told that it is done and that it succeeded.
    bool saveYourselfForLogout(int timeoutMs);
    // The end of the session: the client is to quit.
    void die();

private:
    struct State;
    std::unique_ptr<State> state;
};
