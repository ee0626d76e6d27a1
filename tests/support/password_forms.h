#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/cp1252.h"
#include "settings/scramble_password.h"

namespace tarivo::testing {

// The settings file `file` holds `password` in none of the forms in which it could be read
// back: as typed, scrambled, or in the hexadecimal form of a scrambled value.
inline void ExpectNoPasswordIn(const std::string& file, const std::string& password) {
  for (const std::string& form :
       {password, Utf8ToCp1252(ScramblePassword(password)),
        Utf8ToCp1252(EncodeStoredPassword(ScramblePassword(password)))})
    EXPECT_EQ(file.find(form), std::string::npos) << form;
}

}  // namespace tarivo::testing
