#include "online/ui/http_wait_note.h"

#include "forms/wait_note.h"
#include "online/http_call.h"

namespace halvorin {

namespace {

// Before the note shows, a quick call passes without anything drawn.
constexpr int kNotitieNaMs = 300;

void WachtOpScherm(const std::function<bool()>& klaar, const std::function<void()>& annuleer)
{
    WachtMetNotitie({QStringLiteral("HttpWachtNotitie"), QStringLiteral("Corvane"),
                     QStringLiteral("Wachten op antwoord van Corvane..."), kNotitieNaMs},
                    klaar, annuleer);
}

} // namespace

void InstalleerHttpWachtNotitie()
{
    InstalleerHttpWachter(&WachtOpScherm);
}

QWidget* HttpWachtNotitie()
{
    return GetoondeWachtNotitie(QStringLiteral("HttpWachtNotitie"));
}

} // namespace halvorin
