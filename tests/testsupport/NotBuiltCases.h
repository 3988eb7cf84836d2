// A table of settings that ask for a feature that is not built: each is refused with ENotBuilt
// naming the feature, leaves its control's setting as it was, and the value that is built is still
// taken.
#pragma once

#include "Exception.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

struct TNotBuiltCase {
    const char* Name;
    // Asks for the feature.
    std::function<void()> Ask;
    // A word the message names the feature with.
    const char* Feature;
    // Whether the control still has the setting it had before Ask.
    std::function<bool()> Kept;
    // Asks for what is built.
    std::function<void()> AskBuilt;
};

inline void ExpectRefused(std::initializer_list<TNotBuiltCase> cases)
{
    for (const TNotBuiltCase& c : cases) {
        QString message;
        try {
            c.Ask();
        } catch (const ENotBuilt& e) {
            message = e.Message();
        }
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.Feature)) &&
                    message.contains(QStringLiteral("not built")))
            << c.Name << ": \"" << message.toStdString() << "\"";
        EXPECT_TRUE(c.Kept()) << c.Name;
        EXPECT_NO_THROW(c.AskBuilt()) << c.Name;
    }
}
