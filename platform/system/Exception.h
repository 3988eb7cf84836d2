// The one error type of the system: every failure is an exception that carries a message.
#pragma once

#include <QString>
#include <stdexcept>

// Base of every error the system raises. Subsystems derive their own kinds (database, zlib,
// conversion) so that handlers can tell them apart; the message is what the user is shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message)
    {
    }
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// The text an error shows the operator: the system's own message, or the library's.
inline QString ExceptionMessage(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}

// A value of the wrong form (a point with an empty piece, a number that is not one).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Stops an action quietly, the operator having been told why already: the general error display
// shows nothing for it.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// A setting that asks for a feature this system does not have: refused when it is set rather than
// stored and ignored. The message names the class and the feature.
class ENotBuilt : public Exception {
public:
    using Exception::Exception;
};
