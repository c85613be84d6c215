#pragma once

#include <utility>

/// Owns one reference to a COM object.
template <class T>
class ComPtr {
public:
    constexpr ComPtr() = default;
    ComPtr(const ComPtr& other) : object_(other.object_)
    {
        if (object_)
            object_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    /// Takes over a reference that the caller owns, such as the result of Direct3DCreate9.
    explicit ComPtr(T* owned) : object_(owned) {}
    /// From an interface derived from T.
    template <class Derived>
    ComPtr(ComPtr<Derived>&& other) : object_(other.Detach())
    {
    }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void Reset()
    {
        if (T* object = Detach())
            object->Release();
    }

    /// Releases the object and gives the address that a creating call fills.
    T** Put()
    {
        Reset();
        return &object_;
    }

    T* Detach() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};
