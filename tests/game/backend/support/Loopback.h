#pragma once
// Test support of the backend tests: a real HTTP server on loopback whose handlers the tests
// script (they run on the server's threads), and a frame pump that drives the clock, the
// server clients' per-frame steps and the engine's web step in the engine's order.
#include "platform/engine/Clock.h"
#include "platform/engine/WebRequest.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zrtest {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1);  // no idle connection holds the shutdown
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Server& raw() { return server_; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Every request body a handler saw, in arrival order, and how many were in flight at once.
class RequestLog {
public:
    void Begin(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(m_);
        paths_.push_back(path);
        bodies_.push_back(body);
        int now = ++inFlight_;
        if (now > maxInFlight_) maxInFlight_ = now;
    }
    void End() {
        std::lock_guard<std::mutex> lock(m_);
        --inFlight_;
    }
    std::vector<std::string> Bodies() const {
        std::lock_guard<std::mutex> lock(m_);
        return bodies_;
    }
    std::vector<std::string> Paths() const {
        std::lock_guard<std::mutex> lock(m_);
        return paths_;
    }
    std::size_t Count() const {
        std::lock_guard<std::mutex> lock(m_);
        return bodies_.size();
    }
    int MaxInFlight() const {
        std::lock_guard<std::mutex> lock(m_);
        return maxInFlight_;
    }

private:
    mutable std::mutex m_;
    std::vector<std::string> paths_;
    std::vector<std::string> bodies_;
    int inFlight_ = 0;
    int maxInFlight_ = 0;
};

// One frame: the clock moves, the components take their per-frame step, then the web step
// delivers what completed (so a reply is handled after the step of its frame, and a call
// waiting on it leaves in the next frame).
class FramePump {
public:
    void Add(std::function<void()> perFrameStep) { steps_.push_back(std::move(perFrameStep)); }

    void Frame(float dt) {
        clock.Tick(dt);
        for (auto& s : steps_) s();
        web.Step();
    }
    // Runs frames until `done` holds, waiting a little real time between frames; false when
    // the wall-clock limit passes first (generous: it only bounds a failing test).
    bool RunUntil(const std::function<bool()>& done, float dt = 0.0f, double wallSeconds = 60.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs frames for a stretch of real time.
    void RunFor(double wallSeconds, float dt = 0.0f) {
        RunUntil([] { return false; }, dt, wallSeconds);
    }

    Engine::Clock clock;
    Engine::WebRequests web;
    Engine::NetworkReachability reachability;

private:
    std::vector<std::function<void()>> steps_;
};

}  // namespace zrtest
