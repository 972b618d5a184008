#pragma once

// The error kinds that handlers raise and the application reports in a message box.
// Each carries the user-facing message as UTF-8 text.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message)
        : FMessage(std::move(Message))
    { }
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text that is not a whole number of the int range.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A grid's current cell moved outside its columns or rows.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};
