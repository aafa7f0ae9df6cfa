#pragma once

#include <exception>
#include <string>

// The base of every failure the tray program raises. It carries what the
// message boxes show: the class name as the user sees it ("ESQLite3",
// "EOSError", ...), the message, and the code address where it was raised.
//
// The address is taken in the raising function: `raiseAddress()` is a default
// argument, and default arguments are evaluated at the call site. Every
// subclass constructor repeats that default and passes it on.

[[gnu::noinline]] const void* raiseAddress() noexcept;

class Exception : public std::exception {
public:
    Exception(std::u16string className, std::u16string message,
              const void* address = raiseAddress())
        : className_(std::move(className)), message_(std::move(message)), address_(address) {}

    const std::u16string& ClassName() const noexcept { return className_; }
    const std::u16string& Message() const noexcept { return message_; }
    // Absolute code address of the raise; the runtime layer counts it from
    // the start of the program's module for the "Application Error" text.
    const void* Address() const noexcept { return address_; }

    const char* what() const noexcept override { return "Exception"; }

private:
    std::u16string className_;
    std::u16string message_;
    const void* address_;
};
