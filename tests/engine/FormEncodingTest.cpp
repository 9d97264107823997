/*
 * Checks form encoding on two levels: one piece of text is escaped byte by byte with a space
 * written as plus, and a list of pairs is joined with = and & after both halves are escaped. Each
 * level has a value-parameterised test fed from a table.
 */
#include "engine/FormEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::encodeForm;
using engine::encodeFormComponent;

struct ComponentCase {
    const char* text;
    const char* encoded;
};

class FormComponentTest : public testing::TestWithParam<ComponentCase> {};

TEST_P(FormComponentTest, EncodesAsBrowsersDo) {
    EXPECT_EQ(encodeFormComponent(GetParam().text), GetParam().encoded);
}

// Text that already looks escaped is escaped again, so "%20" becomes "%2520". The tilde is escaped
// while * - . _ pass through, which differs from ordinary URL escaping. Bytes that are not valid
// UTF-8, such as 0xFF, are escaped like others.
INSTANTIATE_TEST_SUITE_P(
    Vectors, FormComponentTest,
    testing::Values(
        ComponentCase{"", ""}, ComponentCase{"a b", "a+b"}, ComponentCase{"  ", "++"},
        ComponentCase{"&", "%26"}, ComponentCase{"=", "%3D"}, ComponentCase{"+", "%2B"},
        ComponentCase{"%", "%25"}, ComponentCase{"%20", "%2520"}, ComponentCase{"\n", "%0A"},
        ComponentCase{"\r\n", "%0D%0A"}, ComponentCase{"\t", "%09"}, ComponentCase{"~", "%7E"},
        ComponentCase{"*-._", "*-._"}, ComponentCase{"!'()", "%21%27%28%29"},
        ComponentCase{"/?#[]@", "%2F%3F%23%5B%5D%40"}, ComponentCase{"AZaz09", "AZaz09"},
        ComponentCase{"\x7F", "%7F"}, ComponentCase{"\xC3\xA9", "%C3%A9"},
        ComponentCase{"\xE6\x97\xA5\xE6\x9C\xAC", "%E6%97%A5%E6%9C%AC"},
        ComponentCase{"\xF0\x9F\x98\x80", "%F0%9F%98%80"}, ComponentCase{"\xFF", "%FF"}));

// The length is passed because building a string from a bare char pointer would stop at the NUL
// and leave just "a"; the table's char pointers cannot carry this case.
TEST(FormEncodingTest, KeepsANulByteOfTheText) {
    EXPECT_EQ(encodeFormComponent(std::string("a\0b", 3)), "a%00b");
}

struct FormCase {
    std::vector<std::pair<std::string, std::string>> fields;
    const char* encoded;
};

class FormBodyTest : public testing::TestWithParam<FormCase> {};

TEST_P(FormBodyTest, JoinsPairsInOrder) {
    EXPECT_EQ(encodeForm(GetParam().fields), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, FormBodyTest,
    testing::Values(FormCase{{}, ""}, FormCase{{{"", ""}}, "="}, FormCase{{{"a", ""}}, "a="},
                    FormCase{{{"a", ""}, {"", "b"}}, "a=&=b"},
                    FormCase{{{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
                    FormCase{{{"a", "1"}, {"a", "2"}}, "a=1&a=2"},
                    FormCase{{{"a&b", "c=d"}}, "a%26b=c%3Dd"},
                    FormCase{{{"entry.771314511", "Hi there!\r\nLine 2 & more"}},
                             "entry.771314511=Hi+there%21%0D%0ALine+2+%26+more"}));

}  // namespace
