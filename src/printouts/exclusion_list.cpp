/*
 * Walks through the members, their rows and the value items of each row, and prints the items
 * marked as excluded with four amounts each. Execute writes the document header, the title, the
 * list and the document end in that order before the base class takes over. The profit data are
 * fetched once, in the constructor; without them the list consists of its column heads.
 */
#include "printouts/exclusion_list.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "reports/rtf_text.h"

namespace halvorin {

TPrtExcl::TPrtExcl(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
    WinstData = AfdrukWinstData();
}

bool TPrtExcl::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    // The list is Dutch in both languages; the English title says what it is all the same.
    TitleBlock(Translate("Exclusielijst", "Exclusion list"));
    WriteEmptyLine();
    PrintExclusionList();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TPrtExcl::PrintExclusionList()
{
    OpenTabSection(TabTemplate("L2 L39 R51 L53 R65 L67 R79 L81 R93"));
    WriteLine("Omschrijving" + Tab2 + "Commercieel" + Tab2 + "Fiscaal" + Tab2 + "Comm VJ" + Tab2 + "Fiscaal VJ");
    const int leden = WinstData ? WinstData->SlaveCount() : 0;
    for (int i = 0; i < leden; ++i) {
        const TLWinstSlave* lid = WinstData->GetSlave(i);
        const std::string kop = i == 0 ? std::string("Moedermaatschappij")
                                       : "Dochtermaatschappij " + std::to_string(i) + ":  " +
                                             RtfEscape(lid->Bedrijfsnaam) + " (" + RtfEscape(lid->FiscNum) + ")";
        // Both headings wait for the first excluded item, so a member or row without one leaves no
        // trace. A row with three items of which two are excluded gives its description once and
        // two item lines.
        bool lidGeschreven = false;
        for (int p = 0; p < lid->Count(); ++p) {
            const TLRowData* rij = lid->GetRowData(p);
            bool rijGeschreven = false;
            for (int j = 0; j < rij->Count(); ++j) {
                const TWinstItem* item = rij->GetItem(j);
                if (!IsJa(item->Exclude))
                    continue;
                if (!lidGeschreven) {
                    WriteEmptyLine();
                    WriteLine(FormatText(kop, "b"));
                    lidGeschreven = true;
                }
                if (!rijGeschreven) {
                    WriteLine(RtfEscape(rij->Omschrijving));
                    rijGeschreven = true;
                }
                WriteLine(Tab1 + RtfEscape(item->Omsch) + Tab1 + AmountField(item->Commerc) + Tab1 +
                          AmountField(item->GetFiscaal()) + Tab1 + AmountField(item->Comm_VJ) + Tab1 +
                          AmountField(item->GetFiscaalVJ()));
            }
        }
    }
    CloseTabSection();
}

} // namespace halvorin
