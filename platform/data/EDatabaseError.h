// The error every failure of the database layer raises.
#pragma once

#include "Exception.h"

// A failure of the database engine or of the data set layer. For engine failures the message is
// the engine's own text, so the user sees what the engine said.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};
