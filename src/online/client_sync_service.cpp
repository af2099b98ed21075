#include "online/client_sync_service.h"

#include "forms/main_window_links.h"
#include "foundation/text_encoding.h"
#include "online/client_models.h"

namespace halvorin {

namespace {

// The company's data as the service's XML (Windows-1252), with a sub-company's own data over the client's.
std::string BedrijfXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub)
{
    TNawOnderneming model;
    model.Load(klantID);
    if (sub)
        model.FillFromSubBedrijf(*sub);
    std::string xml;
    model.GetXml(xml);
    return xml;
}

} // namespace

TCorvaneKlantSynchronisatie::TCorvaneKlantSynchronisatie(std::function<TCorvaneSync*()> client)
    : client_(std::move(client))
{
}

TCorvaneSync* TCorvaneKlantSynchronisatie::Client()
{
    return client_ ? client_() : nullptr;
}

// The choice of the office begins the user's action of sending a client.
void TCorvaneKlantSynchronisatie::SelectOffice(std::int64_t kantoorID)
{
    if (TCorvaneSync* c = Client()) {
        c->BeginActie();
        c->SelectOffice(kantoorID);
    }
}

bool TCorvaneKlantSynchronisatie::PostPersoon(std::int32_t klantID)
{
    TCorvaneSync* c = Client();
    if (!c)
        return false;
    TNawPersoon model;
    model.Load(klantID);
    std::string xml;
    model.GetXml(xml);
    // The model's texts are Windows-1252; the service reads UTF-8.
    return c->PostPersoon(Cp1252ToUtf8(xml));
}

bool TCorvaneKlantSynchronisatie::PostOnderneming(std::int32_t klantID, const HlvSubBedrijvenRec* subBedrijf)
{
    TCorvaneSync* c = Client();
    if (!c)
        return false;
    return c->PostOnderneming(Cp1252ToUtf8(BedrijfXml(klantID, subBedrijf)));
}

bool TCorvaneKlantSynchronisatie::LoginCancelled()
{
    TCorvaneSync* c = Client();
    return c && c->LoginCancelled();
}

std::string TCorvaneKlantSynchronisatie::ErrorDetails()
{
    TCorvaneSync* c = Client();
    return c ? c->ErrorDetails() : std::string("de koppeling met Corvane is niet beschikbaar.");
}

TCorvaneBedrijfSync::TCorvaneBedrijfSync(std::function<TCorvaneSync*()> client) : client_(std::move(client)) {}

TCorvaneSync* TCorvaneBedrijfSync::Client() const
{
    return client_ ? client_() : nullptr;
}

void TCorvaneBedrijfSync::SelectOffice(std::int64_t kantoorID)
{
    if (TCorvaneSync* c = Client()) {
        c->BeginActie();
        c->SelectOffice(kantoorID);
    }
}

std::string TCorvaneBedrijfSync::OndernemingXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub)
{
    return BedrijfXml(klantID, sub);
}

bool TCorvaneBedrijfSync::PostOnderneming(const std::string& xml)
{
    TCorvaneSync* c = Client();
    // The model's texts are Windows-1252; the service reads UTF-8.
    return c && c->PostOnderneming(Cp1252ToUtf8(xml));
}

bool TCorvaneBedrijfSync::LoginCancelled() const
{
    TCorvaneSync* c = Client();
    return c && c->LoginCancelled();
}

std::string TCorvaneBedrijfSync::ErrorDetails() const
{
    TCorvaneSync* c = Client();
    return c ? c->ErrorDetails() : std::string("de koppeling met Corvane is niet beschikbaar.");
}

} // namespace halvorin
