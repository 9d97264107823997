/*
 * Opens shared libraries at run time and looks functions up by name, first with the C maths
 * library and then with the libraries the engine itself binds. Failures must come back as an error
 * text that names the library or function.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/CurlLibrary.h"
#include "engine/FontLibrary.h"
#include "engine/ImageLibrary.h"
#include "engine/MixerLibrary.h"
#include "engine/SharedLibrary.h"

namespace {

using engine::SharedLibrary;

TEST(SharedLibrary, BindsAFunctionByName) {
    std::string error;
    const SharedLibrary libm("libm.so.6", &error);
    ASSERT_TRUE(libm.loaded()) << error;

    // The pointer's declared type is the one the call uses, so it must match the real function; a
    // lookup by name can't check it.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm.bind("cos", cosine, &error)) << error;
    EXPECT_EQ(cosine(0.0), 1.0);
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamedInTheError) {
    std::string error;
    const SharedLibrary missingLibrary("libquarvelin-missing.so.9", &error);
    EXPECT_FALSE(missingLibrary.loaded());
    EXPECT_EQ(error.rfind("cannot load libquarvelin-missing.so.9: ", 0), 0u) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;  // the loader's reason

    const SharedLibrary libm("libm.so.6", &error);
    ASSERT_TRUE(libm.loaded()) << error;
    // Starts out non-null, so the null found afterwards shows that a failed bind clears the
    // pointer.
    void (*missing)() = &std::abort;
    EXPECT_FALSE(libm.bind("quarvelin_no_such_function", missing, &error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error.rfind("libm.so.6 has no quarvelin_no_such_function", 0), 0u) << error;
}

// Every function the engine calls must be found under the name it is bound by.
TEST(SharedLibrary, TheSoundImageFontAndWebLibrariesBindWhole) {
    std::string error;
    EXPECT_NE(engine::mixerApi(&error), nullptr) << error;
    EXPECT_NE(engine::imageApi(&error), nullptr) << error;
    EXPECT_NE(engine::fontApi(&error), nullptr) << error;
    EXPECT_NE(engine::curlApi(&error), nullptr) << error;
    // Asking again must give the same table.
    EXPECT_EQ(engine::fontApi(nullptr), engine::fontApi(nullptr));
}

}  // namespace
