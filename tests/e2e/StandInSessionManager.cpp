/*
 * Plays the session manager's side of XSMP for one client, so that a test can take a program
 * through a logout. start() gives newClient to libSM and opens the listening sockets, and
 * address() names them for the program. Nothing runs in the background: the sockets are read only
 * inside pump(), which waitForClient() and saveYourselfForLogout() call with a condition to wait
 * for. There IceProcessMessages runs the callbacks, which set flags in State that the condition
 * reads.
 */
#include "StandInSessionManager.h"

#include <QDeadlineTimer>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdlib>
#include <functional>
#include <poll.h>
#include <vector>

// libICE's switch for a transport it is not to listen on: the stand-in listens on its local
// socket alone, never on a TCP port.
extern "C" int _IceTransNoListen(const char *protocol);

// connection is set when a socket is accepted, client only later, when newClient runs from that
// connection's messages. closeConnection() clears both, so client is never set without connection;
// the flags keep their values.
struct StandInSessionManager::State {
    int listenCount = 0;
    IceListenObj *listeners = nullptr;
    IceConn connection = nullptr;
    SmsConn client = nullptr;
    bool registered = false;
    bool saveDone = false;
    bool saveSucceeded = false;

    // Takes connections and messages until done() or the time is up.
    bool pump(const std::function<bool()> &done, int timeoutMs);
    void closeConnection();

    // data is the State given to SmsInitialize; newClient passes it on to the callbacks.
    static State *of(SmPointer data) { return static_cast<State *>(data); }

    // The client may connect from this computer without a cookie (libICE frees the name).
    static Bool anyLocalHost(char * /*hostName*/) { return True; }

    static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *cb,
                            char ** /*failureReason*/) {
        of(data)->client = conn;
        cb->register_client = {registerClient, data};
        cb->interact_request = {interactRequest, data};
        cb->interact_done = {[](SmsConn, SmPointer, Bool) {}, data};
        cb->save_yourself_request = {[](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}, data};
        // With a single client there are no others to wait for, so phase two is granted at once.
        cb->save_yourself_phase2_request = {[](SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); },
                                            data};
        cb->save_yourself_done = {saveYourselfDone, data};
        cb->close_connection = {
            [](SmsConn, SmPointer, int count, char **reasons) { SmFreeReasons(count, reasons); },
            data};
        cb->set_properties = {setProperties, data};
        cb->delete_properties = {deleteProperties, data};
        // setProperties keeps nothing, so the answer is an empty list.
        cb->get_properties = {[](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); },
                              data};
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        return 1;
    }

    static Status registerClient(SmsConn conn, SmPointer data, char *previousId) {
        // A previous ID is not taken up: the client gets a new one each time. The pointer may be
        // null, which free() accepts.
        std::free(previousId);
        char *id = SmsGenerateClientID(conn);
        if (!id)
            return 0;
        SmsRegisterClientReply(conn, id);
        std::free(id);
        of(data)->registered = true;
        return 1;
    }

    // The client may talk to the user (a box of a refused save).
    static void interactRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }

    static void saveYourselfDone(SmsConn, SmPointer data, Bool success) {
        of(data)->saveDone = true;
        of(data)->saveSucceeded = success;
    }

    // The callback owns what it is given: the properties are freed first, then the array that
    // points to them.
    static void setProperties(SmsConn, SmPointer, int count, SmProp **props) {
        for (int i = 0; i < count; ++i)
            SmFreeProperty(props[i]);
        std::free(props);
    }

    static void deleteProperties(SmsConn, SmPointer, int count, char **names) {
        for (int i = 0; i < count; ++i)
            std::free(names[i]);
        std::free(names);
    }
};

StandInSessionManager::StandInSessionManager()
    : state(std::make_unique<State>()) {}

StandInSessionManager::~StandInSessionManager() {
    // The client's connection goes before the sockets it came in on. listeners is still null when
    // start() was not called or could not listen.
    state->closeConnection();
    if (state->listeners)
        IceFreeListenObjs(state->listenCount, state->listeners);
}

bool StandInSessionManager::start(QString *error) {
    char message[256] = {};
    if (!SmsInitialize("Mosaikon tests", "1.0", State::newClient, state.get(), State::anyLocalHost,
                       sizeof message, message)) {
        *error = QStringLiteral("SmsInitialize: ") + QString::fromLocal8Bit(message);
        return false;
    }
    // Must come before IceListenForConnections, since it only affects sockets opened afterwards.
    _IceTransNoListen("tcp");
    if (!IceListenForConnections(&state->listenCount, &state->listeners, sizeof message, message) ||
        state->listenCount == 0) {
        *error = QStringLiteral("IceListenForConnections: ") + QString::fromLocal8Bit(message);
        return false;
    }
    for (int i = 0; i < state->listenCount; ++i)
        IceSetHostBasedAuthProc(state->listeners[i], State::anyLocalHost);
    return true;
}

QByteArray StandInSessionManager::address() const {
    char *ids = IceComposeNetworkIdList(state->listenCount, state->listeners);
    // The list is copied before the C string is freed.
    const QByteArray address(ids);
    std::free(ids);
    return address;
}

bool StandInSessionManager::State::pump(const std::function<bool()> &done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (connection)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        // A time-out and an interrupted poll both go back to the loop's head, where the deadline
        // decides.
        if (::poll(fds.data(), fds.size(), int(deadline.remainingTime())) <= 0)
            continue;
        for (int i = 0; i < listenCount; ++i)
            if (fds[i].revents && !connection) {
                // Only one client is served: while connection is set, further ones are not
                // accepted.
                IceAcceptStatus status;
                IceConn accepted = IceAcceptConnection(listeners[i], &status);
                if (accepted && status == IceAcceptSuccess)
                    connection = accepted;
            }
        // A connection accepted in this round has no entry in fds yet, and back() would be a
        // listener; the size check leaves its messages to the next round.
        if (connection && fds.size() > std::size_t(listenCount) && fds.back().revents &&
            IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
            closeConnection();
            // The client may have sent the awaited answer just before it hung up, so the condition
            // is asked once more.
            return done();
        }
    }
    return true;
}

void StandInSessionManager::State::closeConnection() {
    // SmsCleanUp ends the XSMP part and still needs the ICE connection, so it comes first.
    if (client)
        SmsCleanUp(client);
    client = nullptr;
    if (connection) {
        // Without negotiation the close takes effect at once, even when the client no longer
        // answers.
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
    }
    connection = nullptr;
}

bool StandInSessionManager::waitForClient(int timeoutMs) {
    return state->pump([this] { return state->registered; }, timeoutMs);
}

bool StandInSessionManager::saveYourselfForLogout(int timeoutMs) {
    if (!state->client)
        return false;
    // Cleared before the request, so that the answer to an earlier save does not end the wait.
    state->saveDone = false;
    SmsSaveYourself(state->client, SmSaveBoth, True, SmInteractStyleAny, False);
    return state->pump([this] { return state->saveDone; }, timeoutMs) && state->saveSucceeded;
}

void StandInSessionManager::die() {
    if (!state->client)
        return;
    SmsDie(state->client);
    IceFlush(state->connection);
}
