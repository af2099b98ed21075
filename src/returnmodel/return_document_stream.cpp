#include "returnmodel/return_document_stream.h"

#include "foundation/date_routines.h"
#include "returnmodel/return_data.h"

#include <string>
#include <utility>

namespace halvorin {

TXQ_IOStream::TXQ_IOStream(std::string extensie, std::string achtervoegsel, TSectieLezer notitieLezer,
                           TSectieSchrijver notitieSchrijver)
    : TXQ_IOBase(std::move(extensie), std::move(achtervoegsel), std::move(notitieLezer),
                 std::move(notitieSchrijver))
{
    SetProgramVersion(kProgrammaVersie);
    SetFileVersion(0);
}

bool TXQ_IOStream::ReadFile(const std::string& bestandsNaam)
{
    if (!BestandAanwezig(bestandsNaam))
        return false;
    LoadFile(bestandsNaam);
    return ReadDocument();
}

std::string TXQ_IOStream::AfgekapteBijlageMelding() const
{
    if (AfgekapteBijlage.empty())
        return {};
    std::string melding = "In \"Eigen bijlage\" van deze aangifte stonden regels van meer dan " +
                          std::to_string(kMemoCapaciteit) + " tekens. Ze zijn ingekort tot " +
                          std::to_string(kMemoCapaciteit) + " tekens; weggevallen is:";
    for (const TAfgekapteRegel& regel : AfgekapteBijlage)
        melding += "\r\nregel " + std::to_string(regel.Regel) + ": \"" + regel.Weggevallen + "\"";
    return melding;
}

void TXQ_IOStream::PrepareHeader()
{
    const TAangifteData& a = Aangifte();
    TDocumentHeader& h = Header();
    h.S1 = a.Strings[4];
    h.S2 = a.Strings[1];
    h.S3 = a.Strings[5];
    h.HeaderAanwezig = 1;
    h.E1 = Nu();
    h.S7 = DbGUID;
    h.E9 = a.Werktijd;
    h.E8 = a.KlantID;
}

} // namespace halvorin
