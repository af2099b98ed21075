#pragma once

// A user interaction for the shell's database tests: every question gets one answer, and whether a
// data-module transaction was open while it was asked is noted. Installed for its lifetime.

#include "database/data_module.h"
#include "foundation/user_interaction.h"

#include <vector>

namespace halvorin::testing {

// Answers every question with one answer and notes whether a data-module transaction was open meanwhile.
class Antwoorder final : public UserInteraction {
public:
    explicit Antwoorder(int antwoord) : antwoord_(antwoord), vorige_(InstallUserInteraction(this)) {}
    ~Antwoorder() override { InstallUserInteraction(vorige_); }
    int ToonMelding(const std::string&, TMsgDlgType, TMsgDlgButtons, int) override
    {
        inTransactie.push_back(GetHlvDataModule()->InTransactie());
        return antwoord_;
    }
    void ToonBezigMet(const std::string&) override {}
    void VerbergBezigMet() override {}
    void InitVoortgang(const std::string&, int, bool) override {}
    void ZetVoortgang(int) override {}
    void ZetStopActie(std::function<void()>) override {}
    void EindeVoortgang() override {}
    int MaakKeuze(const std::optional<std::string>&, const std::string&, const std::vector<std::string>&, bool, int,
                  std::string&) override
    {
        return -1;
    }
    void ToonResultaten(const std::vector<std::string>&, const std::string&, const std::optional<std::string>&,
                        const std::optional<std::string>&) override
    {
    }
    std::vector<bool> inTransactie;

private:
    int antwoord_;
    UserInteraction* vorige_;
};

} // namespace halvorin::testing
