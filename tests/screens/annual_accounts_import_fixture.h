#pragma once

// The profit data of the import tests: the profit tests' small chart of accounts, its rows given their real
// import codes and labels ("3a", "1a. Oprichtingskosten" ...), and row 97 besides; row 25 takes no import.

#include "../profit/profit_fixture.h"
#include "screens/annual_accounts_rows.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace halvorin::test {

using testing_profit::AddItem;

struct ImportFixture : testing_profit::ProfitFixture {
    ImportFixture()
    {
        reserves.Register(*data, "97");
        TLWinstPackage& master = *data->GivePackage(-1);
        for (int i = 0; i < master.Count(); ++i) {
            TLRowData& rij = *master.GetRowData(i);
            if (const TJaarstukRij* definitie = ZoekJaarstukRij(std::stoi(rij.VarIdx))) {
                rij.Code = definitie->Code;
                rij.Omschrijving = definitie->Omschrijving;
            }
        }
        Row("25").Code = "xxx";
        data->FiscNum = "111111111";
        data->Bedrijfsnaam = "Moeder B.V.";
    }

    // A parent and two subsidiaries, each with its own fiscal number and name.
    void MaakEenheid()
    {
        data->SetFiscaleEenheid(true);
        data->AddSlave();
        data->AddSlave();
        data->ActivateMaster();
        const char* nummers[] = {"111111111", "222222222", "333333333"};
        const char* namen[] = {"Moeder B.V.", "Dochter Een B.V.", "Dochter Twee B.V."};
        for (int i = 0; i < 3; ++i) {
            data->GetSlave(i)->FiscNum = nummers[i];
            data->GetSlave(i)->Bedrijfsnaam = namen[i];
        }
    }

    std::string Bestand(const std::string& naam, const std::string& inhoud)
    {
        const std::string pad = map.filePath(QString::fromStdString(naam)).toStdString();
        std::ofstream(pad, std::ios::binary) << inhoud;
        return pad;
    }

    QTemporaryDir map;
};

} // namespace halvorin::test
