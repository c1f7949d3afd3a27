// Names for the cases of a parameterised GoogleTest suite, made from each
// case's description, since a test name may hold only letters and digits:
// "worked example, one game" becomes "WorkedExampleOneGame".
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace runqlx::testing {

inline std::string testCaseName(std::string_view description)
{
    std::string out;
    bool wordStart = true;
    for (const char c : description) {
        const bool lower = c >= 'a' && c <= 'z';
        if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) {
            wordStart = true;
            continue;
        }
        out += wordStart && lower ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return out;
}

// For INSTANTIATE_TEST_SUITE_P over cases with a `name` member.
struct NameOfCase {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return testCaseName(info.param.name);
    }
};

}  // namespace runqlx::testing
