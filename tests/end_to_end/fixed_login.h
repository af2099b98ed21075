#pragma once

// The login screen of a test of the installed program, answered with a fixed login.

#include "database/data_module.h"

#include <string>

namespace halvorin::testing {

// Answers the login screen with a fixed login.
class TVasteAanmelding final : public TLoginScherm {
public:
    bool Toon(const std::string&, std::string& gebruiker, std::string& wachtwoord) override
    {
        gebruiker = this->gebruiker;
        wachtwoord = this->wachtwoord;
        return true;
    }
    std::string gebruiker, wachtwoord;
};

} // namespace halvorin::testing
