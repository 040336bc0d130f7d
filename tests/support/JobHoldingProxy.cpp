/*
 * Relays bytes between clients on one Unix socket and a scheduler on another, with a thread for
 * accepting and one for each connection, and reads just enough of a request to see whether it
 * creates a job. While holding is on, such a request has its headers passed on but its body kept
 * back, and its connection is parked until the release round changes. The destructor wakes the
 * threads through a pipe and joins them before it closes the descriptors they share.
 */
#include "support/JobHoldingProxy.h"

#include <QtGlobal>

#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool addressOf(const std::string& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The path must leave room for a closing zero, which the memset has already put there: where
    // sun_path has 108 bytes, 107 characters fit and 108 do not.
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size());
    return true;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        // send() may take just a part, hence the loop. MSG_NOSIGNAL turns a peer that has gone
        // into an error here; a SIGPIPE would end the whole test program.
        const ssize_t written = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Whether a request, as far as it has come, creates a job; nullopt until its IPP header has come.
std::optional<bool> createsJob(const std::string& request)
{
    const size_t headersEnd = request.find("\r\n\r\n");
    if (headersEnd == std::string::npos)
        return request.size() > 65536 ? std::optional(false) : std::nullopt;
    // Only a POST carries an IPP request.
    if (request.compare(0, 5, "POST ") != 0)
        return false;
    size_t body = headersEnd + 4;
    // In a chunked body a line with the chunk's size stands before the IPP bytes, so the body
    // starts after that line.
    if (request.substr(0, headersEnd).find("chunked") != std::string::npos) {
        const size_t line = request.find("\r\n", body);
        if (line == std::string::npos)
            return std::nullopt;
        body = line + 2;
    }
    if (request.size() < body + 4)
        return std::nullopt;
    // version (2 bytes), then the operation: Print-Job 0x0002, Create-Job 0x0005.
    const int operation = (quint8(request[body + 2]) << 8) | quint8(request[body + 3]);
    // Body bytes 01 01 00 05 give (0x00 << 8) | 0x05 = 0x0005, a Create-Job. The quint8 casts keep
    // bytes from 0x80 up from turning negative.
    return operation == 0x0002 || operation == 0x0005;
}

} // namespace

JobHoldingProxy::JobHoldingProxy(const QString& front, const QString& back)
    : m_back(back.toStdString())
{
    sockaddr_un address;
    if (::pipe(m_stop) != 0 || !addressOf(front.toStdString(), &address))
        return;
    m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listen, 64) != 0) {
        ::close(m_listen);
        // listening() tests this value, and the destructor would otherwise close the same
        // descriptor again.
        m_listen = -1;
        return;
    }
    m_threads.emplace_back([this] { acceptLoop(); });
}

JobHoldingProxy::~JobHoldingProxy()
{
    if (m_stop[1] >= 0) {
        const char end = 'x';
        // The byte is left unread, so the pipe stays readable and wakes every thread that polls
        // it, however many there are.
        [[maybe_unused]] const ssize_t written = ::write(m_stop[1], &end, 1);
    }
    // The accepting thread is first in the list, so it is joined first and the list no longer
    // grows after that. The lock is dropped before each join because acceptLoop() needs it to add
    // a thread.
    for (;;) {
        std::thread thread;
        {
            const std::lock_guard lock(m_threadsLock);
            if (m_threads.empty())
                break;
            thread = std::move(m_threads.front());
            m_threads.pop_front();
        }
        if (thread.joinable())
            thread.join();
    }
    for (const int fd : { m_listen, m_stop[0], m_stop[1] })
        if (fd >= 0)
            ::close(fd);
}

void JobHoldingProxy::release()
{
    m_holding = false;
    // Held connections compare this counter and not m_holding, so a hold() that follows at once
    // cannot keep them.
    ++m_releaseRound;
}

void JobHoldingProxy::acceptLoop()
{
    for (;;) {
        pollfd fds[] = { { m_listen, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at before the listening socket, so a client that comes as the proxy ends is not
        // taken.
        if (fds[1].revents)
            return;
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const std::lock_guard lock(m_threadsLock);
        m_threads.emplace_back([this, client] { serve(client); });
    }
}

void JobHoldingProxy::serve(int client)
{
    sockaddr_un address;
    const int back = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (back < 0 || !addressOf(m_back, &address)
        || ::connect(back, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        if (back >= 0)
            ::close(back);
        return;
    }
    // The request being read, until it is known whether it creates a job. A client of the scheduler
    // sends its next request on a connection after the answer to the last, so a request starts
    // with what a read brings.
    std::string request;
    size_t passed = 0; // of it, what went on to the scheduler
    bool deciding = false;
    bool holding = false;
    const int round = m_releaseRound;
    char buffer[65536];
    for (;;) {
        pollfd fds[] = { { client, POLLIN, 0 }, { back, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
        // Held connections look every 50 ms whether they were let go.
        if (::poll(fds, 3, holding ? 50 : -1) < 0)
            continue;
        if (fds[2].revents || (holding && m_releaseRound != round))
            break;
        if (fds[0].revents) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            if (holding)
                continue; // taken, never answered
            const std::string_view read(buffer, size_t(got));
            // A new request is looked for only while none is being judged, so body bytes that
            // happen to begin with "GET " do not restart an undecided one.
            if (!deciding && (read.starts_with("POST ") || read.starts_with("GET "))) {
                deciding = true;
                request.clear();
                passed = 0;
            }
            if (!deciding) {
                if (!writeAll(back, buffer, got))
                    break;
                continue;
            }
            // The headers go on at once: a client may wait for "100 Continue" before the body.
            request.append(read);
            const size_t headersEnd = request.find("\r\n\r\n");
            // `passed` keeps the headers from going twice. With 200 bytes of headers and a 60-byte
            // body in a later read, the first write sends 200 and sets passed to 200, and the
            // write after the decision sends the other 60.
            if (headersEnd != std::string::npos && passed < headersEnd + 4) {
                if (!writeAll(back, request.data() + passed, ssize_t(headersEnd + 4 - passed)))
                    break;
                passed = headersEnd + 4;
            }
            const std::optional<bool> job = createsJob(request);
            // This skips the scheduler's side for one round; its bytes stay unread, so the next
            // poll reports them again.
            if (!job)
                continue;
            deciding = false;
            if (*job && m_holding) {
                holding = true;
                // Counted once for a connection, since a held one is not judged again.
                ++m_heldCount;
                continue;
            }
            if (!writeAll(back, request.data() + passed, ssize_t(request.size() - passed)))
                break;
        }
        if (fds[1].revents) {
            const ssize_t got = ::recv(back, buffer, sizeof buffer, 0);
            if (got <= 0 || !writeAll(client, buffer, got))
                break;
        }
    }
    ::close(client);
    ::close(back);
}
