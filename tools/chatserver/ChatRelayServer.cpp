#include "ChatRelayServer.h"

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "ChatFrames.h"

namespace zrtools {

namespace {

struct Payload {
    std::string channel, command, message;
};

// "channel/command" or "channel/command:message"; nothing for any other text.
bool ParsePayload(const std::string& text, Payload& out) {
    const auto slash = text.find('/');
    if (slash == std::string::npos || slash == 0) return false;
    const auto colon = text.find(':', slash + 1);
    out.channel = text.substr(0, slash);
    out.command = text.substr(slash + 1, colon == std::string::npos ? std::string::npos : colon - slash - 1);
    out.message = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    return !out.command.empty();
}

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text.data();
}

}  // namespace

struct ChatRelayServer::Impl {
    // What waits to be sent to a peer: a frame, or the replay of a channel's history after a
    // join (its entries numbered `from` to `to` that are still kept), which becomes one frame at a
    // time as the peer takes the ones before it.
    struct Out {
        std::vector<uint8_t> frame;  // empty for a replay
        std::string channel;
        std::uint64_t from = 0, to = 0;
        // What it counts among the unsent bytes: a replay holds no history text of its own.
        std::size_t Cost() const { return frame.empty() ? sizeof(Out) + channel.size() : frame.size(); }
    };
    struct Session {
        asio::ip::tcp::socket socket;
        std::string address;
        std::array<uint8_t, 4096> chunk{};
        std::vector<uint8_t> buffer;
        std::deque<Out> outbox;
        std::size_t queuedBytes = 0;  // the costs of outbox, the frame being written among them
        std::string userId;
        std::set<std::string> channels;
        bool writing = false;  // the front of outbox is being written
        // When the peer last took a frame, or last had nothing waiting (in Impl::progress).
        std::uint64_t lastTaken = 0;
        bool closed = false;
        Session(asio::ip::tcp::socket s, std::string a) : socket(std::move(s)), address(std::move(a)) {}
    };
    using SessionRef = std::shared_ptr<Session>;
    struct Entry {
        std::uint64_t number;  // the write that kept it
        std::string text;
    };
    struct History {
        std::deque<Entry> entries;
        std::size_t bytes = 0;
        std::uint64_t lastWrite = 0;
    };

    explicit Impl(const Limits& l) : limits(l) {}

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer acceptPause{io};
    const Limits limits;
    std::list<SessionRef> sessions;  // io thread only
    std::map<std::string, std::size_t> perAddress;  // sessions by peer address, io thread only
    std::map<std::string, History> history;  // channel -> payload texts, io thread only
    std::size_t totalQueued = 0;             // the unsent bytes of every session, io thread only
    std::uint64_t progress = 0;              // counts the frames taken and the queues begun, io thread only
    std::atomic<std::size_t> relayed{0};
    std::atomic<std::size_t> clients{0};
    std::atomic<std::size_t> dropped{0};
    std::atomic<std::size_t> refused{0};
    std::atomic<std::size_t> acceptErrors{0};
    std::uint64_t nextGuid = 1;
    std::uint64_t writes = 0;
    int port = 0;
    std::thread thread;

    void Accept() {
        acceptor.async_accept([this](std::error_code ec, asio::ip::tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (ec) {
                // Out of file descriptors (or any other refusal): the pending connections wait in
                // the listen queue, and accepting goes on once the pause is over.
                ++acceptErrors;
                acceptPause.expires_after(std::chrono::milliseconds(100));
                acceptPause.async_wait([this](std::error_code waited) {
                    if (!waited && acceptor.is_open()) Accept();
                });
                return;
            }
            std::error_code addressError;
            const auto remote = socket.remote_endpoint(addressError);
            std::string address = addressError ? std::string() : remote.address().to_string();
            if (sessions.size() >= limits.maxPeers || perAddress[address] >= limits.maxPeersPerAddress) {
                // Refused at once: what the peers hold together stays bounded however many come.
                ++refused;
                if (perAddress[address] == 0) perAddress.erase(address);
                std::error_code ec2;
                socket.close(ec2);
                Accept();
                return;
            }
            ++perAddress[address];
            auto session = std::make_shared<Session>(std::move(socket), std::move(address));
            sessions.push_back(session);
            clients = sessions.size();
            Read(session);
            Accept();
        });
    }

    void Read(const SessionRef& s) {
        s->socket.async_read_some(asio::buffer(s->chunk), [this, s](std::error_code ec, std::size_t n) {
            if (ec) {
                Close(s);
                return;
            }
            s->buffer.insert(s->buffer.end(), s->chunk.begin(), s->chunk.begin() + static_cast<std::ptrdiff_t>(n));
            for (const std::string& text : ChatTest::TakeFrames(s->buffer)) {
                if (s->closed) return;
                Payload p;
                if (!ParsePayload(text, p)) {
                    Close(s);
                    return;
                }
                Handle(s, p);
            }
            if (!s->closed) Read(s);
        });
    }

    void Handle(const SessionRef& s, const Payload& p) {
        if (p.command == "login") {
            const auto login = nlohmann::json::parse(p.message, nullptr, false);
            if (!login.is_object() || !login.contains("userId") || !login["userId"].is_string()) return;
            const std::string userId = login["userId"].get<std::string>();
            if (userId.empty()) return;
            s->userId = userId;
            Send(s, "_/login-ack");
        } else if (p.command == "join") {
            if (s->userId.empty() || p.message.empty()) return;
            if (s->channels.count(p.message) == 0 && s->channels.size() >= limits.maxChannelsPerPeer)
                return Send(s, p.message + "/join-refused:too many channels");
            s->channels.insert(p.message);
            Send(s, "_/join-ack:" + p.message);
            if (auto it = history.find(p.message); it != history.end() && !it->second.entries.empty())
                Queue(s, Out{{}, p.message, it->second.entries.front().number, it->second.entries.back().number});
        } else if (p.command == "chat") {
            // A message not relayed is refused to its sender by name, never dropped unsaid.
            const auto refuse = [&](const char* why) { Send(s, p.channel + "/chat-refused:" + why); };
            if (s->userId.empty()) return refuse("not logged in");
            if (s->channels.count(p.channel) == 0) return refuse("channel not joined");
            const auto in = nlohmann::json::parse(p.message, nullptr, false);
            if (!in.is_object() || !in.contains("msg") || !in["msg"].is_string()) return refuse("no message");
            const std::string msg = in["msg"].get<std::string>();
            if (msg.size() > MaxMessageBytes) return refuse("too long");
            const std::string text = Record(p.channel, s->userId, msg);
            if (text.empty()) return refuse("too long");
            // A copy: a peer that cannot take the message is dropped, out of the list.
            for (const SessionRef& other : std::vector<SessionRef>(sessions.begin(), sessions.end())) {
                if (other->channels.count(p.channel) != 0) Send(other, text);
            }
            ++relayed;
        }
    }

    // The payload text of a new message, kept in the channel's history; empty when too long.
    std::string Record(const std::string& channel, const std::string& userID, const std::string& msg) {
        const nlohmann::json out = {{"guid", "chat-" + std::to_string(nextGuid++)}, {"userID", userID}, {"msg", msg}, {"date", UtcNow()}};
        std::string text = channel + "/chat:" + out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (text.size() > 65535) return {};
        auto it = history.find(channel);
        if (it == history.end()) {
            if (limits.maxHistoryChannels == 0) return text;
            if (history.size() >= limits.maxHistoryChannels) {
                auto oldest = history.begin();
                for (auto h = history.begin(); h != history.end(); ++h)
                    if (h->second.lastWrite < oldest->second.lastWrite) oldest = h;
                history.erase(oldest);
            }
            it = history.emplace(channel, History{}).first;
        }
        History& kept = it->second;
        kept.lastWrite = ++writes;
        kept.entries.push_back({writes, text});
        kept.bytes += text.size();
        while (!kept.entries.empty() &&
               (kept.entries.size() > limits.maxHistoryMessages || kept.bytes > limits.maxHistoryBytes)) {
            kept.bytes -= kept.entries.front().text.size();
            kept.entries.pop_front();
        }
        return text;
    }

    void Send(const SessionRef& s, const std::string& text) {
        // A frame's length is two bytes: an answer naming a channel that long is not sent.
        if (s->closed || text.size() > 65535) return;
        Queue(s, Out{ChatTest::Frame(text), {}, 0, 0});
    }

    // Queues `out` for the peer, within the bounds of its unsent bytes and of every peer's
    // together: past its own the peer is dropped; past the sum, the peers with frames waiting
    // that have taken none for the longest (those that do not read), however much each holds.
    void Queue(const SessionRef& s, Out out) {
        const std::size_t cost = out.Cost();
        if (s->queuedBytes + cost > limits.maxQueuedBytes) {
            ++dropped;
            Close(s);
            return;
        }
        if (s->outbox.empty()) s->lastTaken = ++progress;
        while (!s->closed && totalQueued + cost > limits.maxTotalQueuedBytes) {
            SessionRef stalled;
            for (const SessionRef& other : sessions)
                if (other->queuedBytes > 0 && (!stalled || other->lastTaken < stalled->lastTaken)) stalled = other;
            // The peer itself when nobody else holds anything (its frame alone is past the bound).
            ++dropped;
            Close(stalled ? stalled : s);
        }
        if (s->closed) return;
        Count(s, cost);
        s->outbox.push_back(std::move(out));
        if (!s->writing) Write(s);
    }

    void Count(const SessionRef& s, std::size_t cost) {
        s->queuedBytes += cost;
        totalQueued += cost;
    }
    void Uncount(const SessionRef& s, std::size_t cost) {
        s->queuedBytes -= cost;
        totalQueued -= cost;
    }

    // The next text of a replay still kept in its channel's history, and the replay moved past it.
    std::optional<std::string> NextReplayed(Out& replay) {
        const auto it = history.find(replay.channel);
        if (it == history.end()) return std::nullopt;
        const auto& entries = it->second.entries;
        const auto next = std::lower_bound(entries.begin(), entries.end(), replay.from,
                                           [](const Entry& e, std::uint64_t n) { return e.number < n; });
        if (next == entries.end() || next->number > replay.to) return std::nullopt;
        replay.from = next->number + 1;
        return next->text;
    }

    void Write(const SessionRef& s) {
        // A replay at the front gives its next frame, ahead of it; a replay done goes.
        while (!s->outbox.empty() && s->outbox.front().frame.empty()) {
            Out& replay = s->outbox.front();
            if (std::optional<std::string> text = NextReplayed(replay)) {
                Out frame{ChatTest::Frame(*text), {}, 0, 0};
                Count(s, frame.Cost());
                s->outbox.push_front(std::move(frame));
            } else {
                Uncount(s, replay.Cost());
                s->outbox.pop_front();
            }
        }
        s->writing = !s->outbox.empty();
        if (!s->writing) return;
        asio::async_write(s->socket, asio::buffer(s->outbox.front().frame), [this, s](std::error_code ec, std::size_t) {
            if (ec) {
                Close(s);
                return;
            }
            if (s->closed) return;
            Uncount(s, s->outbox.front().Cost());
            s->outbox.pop_front();
            s->lastTaken = ++progress;
            Write(s);
        });
    }

    void Close(const SessionRef& s) {
        if (s->closed) return;
        s->closed = true;
        std::error_code ec;
        s->socket.shutdown(asio::socket_base::shutdown_both, ec);
        s->socket.close(ec);
        totalQueued -= s->queuedBytes;
        s->queuedBytes = 0;
        if (const auto it = perAddress.find(s->address); it != perAddress.end() && --it->second == 0)
            perAddress.erase(it);
        sessions.remove(s);
        clients = sessions.size();
    }
};

ChatRelayServer::ChatRelayServer(unsigned short port, const std::vector<Seed>& seeds, Limits limits)
    : impl_(std::make_unique<Impl>(limits)) {
    Impl& I = *impl_;
    for (const Seed& seed : seeds)
        if (!seed.channel.empty() && seed.msg.size() <= MaxMessageBytes) I.Record(seed.channel, seed.userID, seed.msg);
    asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    I.acceptor.open(endpoint.protocol());
    I.acceptor.set_option(asio::socket_base::reuse_address(true));
    I.acceptor.bind(endpoint);
    I.acceptor.listen();
    I.port = I.acceptor.local_endpoint().port();
    I.Accept();
    I.thread = std::thread([&I] { I.io.run(); });
}

ChatRelayServer::~ChatRelayServer() {
    Impl& I = *impl_;
    asio::post(I.io, [&I] {
        std::error_code ec;
        I.acceptor.close(ec);
        I.acceptPause.cancel();
        for (const auto& s : std::list<Impl::SessionRef>(I.sessions)) I.Close(s);
        I.work.reset();
    });
    I.thread.join();
}

int ChatRelayServer::Port() const { return impl_->port; }
std::size_t ChatRelayServer::Relayed() const { return impl_->relayed; }
std::size_t ChatRelayServer::Clients() const { return impl_->clients; }
std::size_t ChatRelayServer::Dropped() const { return impl_->dropped; }
std::size_t ChatRelayServer::AcceptErrors() const { return impl_->acceptErrors; }
std::size_t ChatRelayServer::Refused() const { return impl_->refused; }

}  // namespace zrtools
