#pragma once

#include <objbase.h>
#include <windows.h>

#include <utility>

// The COM helpers the shell's objects are used through, once for the room.
namespace com {

// COM on this thread for as long as the object lives. A thread where COM is
// already on (Qt's GUI thread, in a single-threaded apartment) keeps it as it
// was; either way the objects can be used.
class Apartment {
public:
    Apartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~Apartment() {
        if (SUCCEEDED(result_)) CoUninitialize();  // S_FALSE too: every success is counted
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    // False only where COM cannot be had at all on this thread.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

// An interface pointer that holds one reference and releases it.
template <class Interface>
class Ptr {
public:
    Ptr() = default;
    // Takes over a reference the caller owns.
    static Ptr Adopt(Interface* raw) {
        Ptr ptr;
        ptr.raw_ = raw;
        return ptr;
    }
    Ptr(const Ptr& other) : raw_(other.raw_) {
        if (raw_ != nullptr) raw_->AddRef();
    }
    Ptr(Ptr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
    Ptr& operator=(Ptr other) noexcept {
        std::swap(raw_, other.raw_);
        return *this;
    }
    ~Ptr() { Reset(); }

    void Reset() {
        if (Interface* raw = std::exchange(raw_, nullptr)) raw->Release();
    }

    Interface* get() const { return raw_; }
    Interface* operator->() const { return raw_; }
    explicit operator bool() const { return raw_ != nullptr; }

    // Where a call hands out a new reference: the old one is let go first.
    template <class Out = void>
    Out** Receive() {
        Reset();
        return reinterpret_cast<Out**>(&raw_);
    }

private:
    Interface* raw_ = nullptr;
};

// A new object of `classId` as `Interface`; empty where it cannot be made (no
// such class on this system, or no COM on this thread).
template <class Interface>
Ptr<Interface> Create(const CLSID& classId, const IID& interfaceId) {
    Ptr<Interface> object;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, interfaceId, object.template Receive<>())))
        object.Reset();
    return object;
}

// The same object as another of its interfaces; empty where it has none.
template <class Interface, class From>
Ptr<Interface> As(From* object, const IID& interfaceId) {
    Ptr<Interface> other;
    if (object == nullptr || FAILED(object->QueryInterface(interfaceId, other.template Receive<>()))) other.Reset();
    return other;
}

}  // namespace com
