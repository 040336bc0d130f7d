#pragma once

#include <memory>

// A handle whose last copy disposes of the holder: the scope's value and the screens' copies
// share it, while steps in progress keep the holder itself alive without holding the handle.
template<typename T> std::shared_ptr<T> disposingHandle(std::shared_ptr<T> holder)
{
    struct Disposer {
        std::shared_ptr<T> holder;
        ~Disposer()
        {
            if (holder)
                holder->dispose();
        }
    };
    auto disposer = std::shared_ptr<Disposer>(new Disposer { holder });
    return std::shared_ptr<T>(disposer, holder.get());
}
