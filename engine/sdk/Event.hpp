// A list of handlers that an SDK calls; each subscription is removed by the token it returned.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = ++lastToken_;
        handlers_.emplace_back(token, std::move(handler));
        return token;
    }

    void Unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    std::size_t HandlerCount() const { return handlers_.size(); }

    // Handlers added or removed by a handler take effect from the next invocation.
    void Invoke(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& [token, handler] : handlers) {
            handler(args...);
        }
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
