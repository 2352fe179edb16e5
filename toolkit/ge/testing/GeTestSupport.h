/*
 * Turns checks on thrown errors and on points into single statements for gtest cases. The two
 * error macros run a call inside a try block, report a failure if it returns normally, and compare
 * the code of a caught OdError; the not-implemented one also searches the text that
 * notImplementedText takes from the error's context. An exception of another type is not caught
 * here and passes on to the caller. The checks are non-fatal, so a test goes on after a mismatch.
 */
#pragma once

#include "ge/OdGeContext.h"
#include "ge/OdGeNotImplementedAtErrorContext.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"

#include <gtest/gtest.h>

#include <string>

// Test support only (header-only, so that nothing of it reaches the library).

// The message template of a not-implemented error, narrowed (the names in it are ASCII); empty
// for any other error.
inline std::string notImplementedText(const OdError& error)
{
    // The pointer form of the cast gives null both for a context of another class and for a null
    // context, so one test covers both.
    const auto* context = dynamic_cast<const OdGeNotImplementedAtErrorContext*>(error.context());
    // An empty text makes the search in EXPECT_GE_NOT_IMPLEMENTED fail, so an error with code 3
    // but another kind of context does not pass that check.
    if (!context)
        return std::string();
    std::string text;
    // Kept in a named reference for the whole loop, because p points into this string's buffer.
    const OdString& messageTemplate = context->messageTemplate();
    for (const OdChar* p = messageTemplate.c_str(); *p; ++p)
        text += char(*p);
    return text;
}

// Runs the call and expects the not-implemented error naming the method and the entity type.
#define EXPECT_GE_NOT_IMPLEMENTED(call, method, typeName)                                                              \
    do {                                                                                                               \
        try {                                                                                                          \
            call;                                                                                                      \
            ADD_FAILURE() << "no error from " #call;                                                                   \
        } catch (const OdError& error) {                                                                               \
            EXPECT_EQ(3, int(error.code()));                                                                           \
            const std::string text = notImplementedText(error);                                                        \
            EXPECT_NE(std::string::npos, text.find(std::string("method ") + (method) + " for Ge type " + (typeName)))  \
                << text;                                                                                               \
        }                                                                                                              \
    } while (false)

// Runs the call and expects OdError with the given code.
#define EXPECT_OD_ERROR(call, expectedCode)                                                                            \
    do {                                                                                                               \
        try {                                                                                                          \
            call;                                                                                                      \
            ADD_FAILURE() << "no error from " #call;                                                                   \
        } catch (const OdError& error) {                                                                               \
            EXPECT_EQ(int(expectedCode), int(error.code()));                                                           \
        }                                                                                                              \
    } while (false)

// Each point expression is evaluated once, into a local copy, while the tolerance is pasted into
// every comparison and so must have no side effects. The tolerance bounds each coordinate by
// itself, not the distance: with 0.1, a point off by 0.09 in both x and y passes although it lies
// about 0.127 away.
#define EXPECT_POINT2D_NEAR(expected, actual, tolerance)                                                               \
    do {                                                                                                               \
        const auto expectedPoint_ = (expected);                                                                        \
        const auto actualPoint_ = (actual);                                                                            \
        EXPECT_NEAR(expectedPoint_.x, actualPoint_.x, tolerance);                                                      \
        EXPECT_NEAR(expectedPoint_.y, actualPoint_.y, tolerance);                                                      \
    } while (false)

// The trailing underscores keep the locals apart from names used in the arguments: an argument
// itself called expectedPoint_ would refer to the local being initialised, not to the caller's
// variable.
#define EXPECT_POINT3D_NEAR(expected, actual, tolerance)                                                               \
    do {                                                                                                               \
        const auto expectedPoint_ = (expected);                                                                        \
        const auto actualPoint_ = (actual);                                                                            \
        EXPECT_NEAR(expectedPoint_.x, actualPoint_.x, tolerance);                                                      \
        EXPECT_NEAR(expectedPoint_.y, actualPoint_.y, tolerance);                                                      \
        EXPECT_NEAR(expectedPoint_.z, actualPoint_.z, tolerance);                                                      \
    } while (false)
