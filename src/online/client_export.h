#pragma once

// The client export: one XML file with the clients of a set of returns (their person or company records), their
// 2021 extension rows and their calculated fiscal cards, for the migration package. The file is UTF-8 with a
// UTF-8 declaration; values lose their accents. A value that fails its check fails the whole file (no file is
// written then).

#include "database/addresses_notes.h"
#include "database/clients.h"
#include "online/xml_strings.h"

#include <map>
#include <optional>

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

struct THlvAanslagRec;

class TZokRecordsXML : public TXMLstrings {
public:
    // Client ids separated by ",".
    std::string KlantIDs;
    std::int32_t CurrentKlantID = 0;
    // The program's version and name written at the top.
    std::string Versienummer;
    std::string Programma;

    void BuildContent() override;

private:
    void Klanten(const std::vector<std::int64_t>& ids);
    void Uitstel(const std::vector<std::int64_t>& ids);
    void FiscaleKaart(const std::vector<std::int64_t>& ids);
    // The postal group only with a postal address record (the visiting address stands in for an empty one).
    void AdresBlok(const HlvAdressenRec& bezoek, const HlvAdressenRec* post);
    void BedrijfInhoud();
    void PersoonInhoud();

    struct TKlantNummer {
        HlvKlantenRec klant;
        std::string nummer;
    };
    // The client and its fiscal number (ZoekFiNummer); nullptr when the client is missing.
    const TKlantNummer* KlantMetNummer(std::int32_t klantID);
    std::map<std::int32_t, std::optional<TKlantNummer>> klanten_;
    void VoorafLezen(const std::vector<std::int64_t>& ids);
    std::string Opmerking(std::int32_t klantID) const;
    std::map<std::int32_t, std::string> opmerkingen_;
    std::map<std::int32_t, std::string> becons_;
};

// The three totals of a calculated assessment for the fiscal card.
struct TFiscaleKaartTotalen {
    long double TotaalBelasting = 0;
    long double TotaalBelastbaarInkomen = 0;
    long double TeBetalen = 0;
};
TFiscaleKaartTotalen FiscaleKaartTotalen(const THlvAanslagRec& aanslag);

// Writes the export of the clients (ids separated by ",") to the file; false when anything failed.
bool ExportKlantenXml(const std::string& klantIDs, const std::string& fileName, const std::string& versie,
                      const std::string& programma);
// The export of the clients of the return documents; false for no documents or no clients.
bool MaakKlantenXML(const std::vector<std::int64_t>& documentIDs, const std::string& fileName,
                    const std::string& versie, const std::string& programma);

} // namespace halvorin
