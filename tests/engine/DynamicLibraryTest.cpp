/*
 * Checks that shared libraries are loaded at run time and their functions bound by name, with
 * failures told through a null or false result and an error text. The general cases use the C
 * maths library; the last one binds the function tables for sound, images, fonts and web access.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/CurlLibrary.h"
#include "engine/DynamicLibrary.h"
#include "engine/FontLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/MixerLibrary.h"

namespace {

using engine::DynamicLibrary;

TEST(DynamicLibrary, BindsAFunctionByNameAndOpensEachLibraryOnce) {
    std::string error;
    const DynamicLibrary* libm = DynamicLibrary::load("libm.so.6", &error);
    ASSERT_NE(libm, nullptr) << error;
    // The same pointer comes back, so a repeated load shares one handle.
    EXPECT_EQ(DynamicLibrary::load("libm.so.6", &error), libm);

    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm->bind("cos", cosine, &error)) << error;
    EXPECT_EQ(cosine(0.0), 1.0);
}

TEST(DynamicLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(DynamicLibrary::load("libquarvelin-missing.so.9", &error), nullptr);
    EXPECT_EQ(error.rfind("cannot load libquarvelin-missing.so.9: ", 0), 0u) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;  // the loader's reason

    const DynamicLibrary* libm = DynamicLibrary::load("libm.so.6", &error);
    ASSERT_NE(libm, nullptr) << error;
    // Starts out non-null, so the check below proves that a failed bind() clears the pointer and
    // leaves no stale function to call.
    void (*missing)() = &std::abort;
    EXPECT_FALSE(libm->bind("quarvelin_no_such_function", missing, &error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error.rfind("libm.so.6 has no quarvelin_no_such_function", 0), 0u) << error;
}

// Every function the engine calls must be found under the name it is bound by.
TEST(DynamicLibrary, TheSoundImageFontAndWebLibrariesBindWhole) {
    std::string error;
    EXPECT_NE(engine::mixerApi(&error), nullptr) << error;
    EXPECT_NE(engine::imageApi(&error), nullptr) << error;
    EXPECT_NE(engine::fontApi(&error), nullptr) << error;
    EXPECT_NE(engine::curlApi(&error), nullptr) << error;
    // Repeated calls give the same table, and a null error pointer is accepted.
    EXPECT_EQ(engine::fontApi(nullptr), engine::fontApi(nullptr));
}

}  // namespace
