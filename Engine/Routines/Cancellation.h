#pragma once

#include <memory>

namespace Engine {

// A token that routines poll to learn whether their work was called off. Cancellation never
// interrupts anything by itself.
class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    bool IsCancellationRequested() const { return _flag && *_flag; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<const bool> _flag;
};

// The owner's side: hands out tokens and cancels them all at once.
class CancellationSource {
public:
    CancellationSource() : _flag(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(_flag); }
    void Cancel() { *_flag = true; }
    bool IsCancellationRequested() const { return *_flag; }

private:
    std::shared_ptr<bool> _flag;
};

}  // namespace Engine
