#pragma once
// Test support: a fixture whose tests find the run-time classes of a base
// vectorizer (VectorizerNodeClasses.h) and the system services.

#include "gi/testing/VectorizerNodeClasses.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

// A test whose vectorizers (members of the derived fixture or made in the test)
// find their classes and the system services their text style needs.
class VectorizerClassesFixture : public ::testing::Test {
protected:
    FakeSystemServices m_services;

private:
    VectorizerClasses m_classes;
};
