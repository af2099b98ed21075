#pragma once

// A user interaction for fuzz targets: answers every message with its first button, keeps nothing, so that
// memory does not grow over a long run.

#include "foundation/user_interaction.h"

namespace halvorin {

// Answers every question with its first button and keeps nothing.
class StilleInteractie final : public UserInteraction {
public:
    int ToonMelding(const std::string&, TMsgDlgType, TMsgDlgButtons knoppen, int) override
    {
        for (int k = 0; k < kAantalMsgDlgKnoppen; ++k) {
            if (knoppen & (1u << k))
                return ModalResultVanKnop(static_cast<TMsgDlgBtn>(k));
        }
        return mrOk;
    }
    void ToonBezigMet(const std::string&) override {}
    void VerbergBezigMet() override {}
    void InitVoortgang(const std::string&, int, bool) override {}
    void ZetVoortgang(int) override {}
    void ZetStopActie(std::function<void()>) override {}
    void EindeVoortgang() override {}
    int MaakKeuze(const std::optional<std::string>&, const std::string&, const std::vector<std::string>&, bool,
                  int, std::string&) override
    {
        return -1;
    }
    void ToonResultaten(const std::vector<std::string>&, const std::string&, const std::optional<std::string>&,
                        const std::optional<std::string>&) override
    {
    }
};

inline void InstalleerStilleInteractie()
{
    static StilleInteractie stil;
    InstallUserInteraction(&stil);
}

} // namespace halvorin
