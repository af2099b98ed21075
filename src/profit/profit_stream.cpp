/*
 * Stores and restores the profit section as one positional sequence of values, both inside a
 * return and as the separate file of one package. A ReadData has to take the values in the order
 * its WriteData gave them, under the same version tests, because nothing is looked up by name. The
 * write calls also name elements for an XML mirror, which BinaryOnly silences where needed. Saving
 * runs from SaveToWriter through WriteAll to the members, the master and the backup; loading
 * follows the same path into a separate master, which replaces the live data once it is read and
 * converted.
 */
#include "profit/winst_data.h"
#include "profit/profit_screen_hooks.h"

#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "foundation/error_routine.h"
#include "profit/profit_text.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace halvorin {

using profit_text::Cut;
using profit_text::Flag;

namespace {

constexpr std::size_t TekstBreedte = 255;

// Values that exist only in the binary document: element output is suspended around them.
class BinaryOnly {
public:
    // The destructor lifts the block, so an early return inside the scope cannot leave it on.
    // Scopes also nest: the list of arbitrary depreciation opens one for its count inside the one
    // WritePackageBlock holds, so the calls with true and false have to stay paired.
    explicit BinaryOnly(THlvWriter& writer) : writer_(writer) { writer_.BlockXML(true); }
    ~BinaryOnly() { writer_.BlockXML(false); }
    BinaryOnly(const BinaryOnly&) = delete;
    BinaryOnly& operator=(const BinaryOnly&) = delete;

private:
    THlvWriter& writer_;
};

class Group {
public:
    // Keeps its own copy of the name, because the closing element is written in the destructor,
    // when a temporary such as the one TLRowData::WriteData passes is long gone. The element is
    // closed on a failed write too.
    Group(THlvWriter& writer, std::string name) : writer_(writer), name_(std::move(name))
    {
        writer_.StartGroepXML(name_);
    }
    ~Group() { writer_.EindGroepXML(name_); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

private:
    THlvWriter& writer_;
    std::string name_;
};

std::string ReadText(THlvReader& reader, std::size_t capacity = TekstBreedte)
{
    // The string is taken from the stream before it is cut, so a text longer than the capacity
    // loses its tail but does not shift the values after it.
    return Cut(reader.ReadString(), capacity);
}

std::string ReadFlag(THlvReader& reader)
{
    return Flag(reader.ReadString());
}

} // namespace

// ---- VAT debt ----

bool TBtwSchuldSpec::WriteData(THlvWriter& writer) const
{
    writer.WriteFloatXML("OBBoekjaarMinus1", OBBoekjaarMinus1);
    writer.WriteFloatXML("OBOudereBoekjaren", OBOudereBoekjaren);
    writer.WriteFloatXML("OBBoekjaar", OBBoekjaar);
    writer.WriteFloatXML("Schuld", Schuld);
    writer.WriteFloatXML("Vordering", Vordering);
    return true;
}

bool TBtwSchuldSpec::ReadData(THlvReader& reader)
{
    OBBoekjaarMinus1 = reader.ReadFloat();
    OBOudereBoekjaren = reader.ReadFloat();
    OBBoekjaar = reader.ReadFloat();
    Schuld = reader.ReadFloat();
    Vordering = reader.ReadFloat();
    return true;
}

// ---- arbitrary depreciation ----

bool TWillekList::WriteData(THlvWriter& writer)
{
    Opschonen();
    // Every row that is not blank is written, so a row with a description but no amounts yet survives.
    int stored = 0;
    // Counts with the same IsEmpty test that the loop below uses to skip rows. If the two tests
    // differed, the reader would expect a different number of rows and take the next block for row
    // fields, or the reverse.
    for (const TWillekAfsc* row : Rows()) stored += !row->IsEmpty();
    {
        BinaryOnly binary(writer);
        // The reader needs this number to know where the rows end; in the mirror each row has its
        // own Grid element instead.
        writer.WriteIntegerXML(stored, "");
    }
    for (const auto* row : Rows()) {
        if (row->IsEmpty()) continue;
        Group group(writer, "Grid");
        writer.WriteFloatXML("Boekwaarde", row->Boekwaarde);
        writer.WriteFloatXML("Afgeschreven", row->Afgeschreven);
        // The bound has to match the one in ReadData: a document of version 2010001 has no flag
        // here, one of version 2010002 has it between the amounts and the descriptions.
        if (writer.SchrijfVersie > 2010001) writer.WriteJaNeeXML(row->jnIndWillekeurigeAfsch, "jnIndWillekeurigeAfsch");
        writer.WriteStringXML(row->Omsch, "Omsch");
        writer.WriteStringXML(row->EngOmsch, "EngOmsch");
    }
    return true;
}

bool TWillekList::ReadData(THlvReader& reader)
{
    VerwijderLegeRijen();
    const int count = reader.ReadInteger();
    // A count of zero or less reads no rows, and the next value then belongs to the block after
    // this list.
    for (int i = 0; i < count; ++i) {
        TWillekAfsc& row = *NieuweRij();
        row.Boekwaarde = reader.ReadFloat();
        row.Afgeschreven = reader.ReadFloat();
        if (reader.LeesVersie > 2010001) row.jnIndWillekeurigeAfsch = ReadText(reader, 1);
        row.Omsch = ReadText(reader, 45);
        row.EngOmsch = ReadText(reader, 45);
    }
    Opschonen();
    return true;
}

// ---- reinvestment list ----

bool THerInvList::WriteData(THlvWriter& writer)
{
    // Runs before Count() is written, so that the number and the rows that follow it describe the
    // same, already tidied list.
    Opschonen();
    {
        BinaryOnly binary(writer);
        writer.WriteIntegerXML(Count(), "");
    }
    for (const auto* row : Rows()) {
        Group group(writer, "Grid");
        writer.WriteFloatXML("BoekWinst", row->BoekWinst);
        writer.WriteFloatXML("BoekWaard", row->BoekWaard);
        writer.WriteFloatXML("Afgeschreven", row->Afgeschreven);
        writer.WriteFloatXML("AfscPerc", row->AfscPerc);
        writer.WriteStringXML(row->Omsch, "Omsch");
        writer.WriteStringXML(row->EngOmsch, "EngOmsch");
        // A row takes six values up to version 2009000 and seven after it. As the test applies per
        // row, a different bound in ReadData would shift the stream from the second row on.
        if (writer.SchrijfVersie > 2009000) writer.WriteStringXML(row->JaarVreemd, "JaarVreemd");
    }
    return true;
}

bool THerInvList::ReadData(THlvReader& reader)
{
    Clear();
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i) {
        THerInvAfsc& row = *NieuweRij();
        row.BoekWinst = reader.ReadFloat();
        row.BoekWaard = reader.ReadFloat();
        row.Afgeschreven = reader.ReadFloat();
        row.AfscPerc = reader.ReadFloat();
        row.Omsch = ReadText(reader);
        row.EngOmsch = ReadText(reader);
        if (reader.LeesVersie > 2009000) row.JaarVreemd = ReadText(reader);
    }
    Opschonen();
    return true;
}

// ---- agriculture ----

bool TOmschBedragList::WriteData(THlvWriter& writer)
{
    Opschonen();
    {
        BinaryOnly binary(writer);
        writer.WriteIntegerXML(Count(), "");
    }
    for (const auto* row : Rows()) {
        Group group(writer, "Grid");
        writer.WriteStringXML(row->Omsch, "Omsch");
        writer.WriteStringXML(row->OmschEng, "OmschEng");
        writer.WriteFloatXML("Bedrag", row->Bedrag);
    }
    return true;
}

bool TOmschBedragList::ReadData(THlvReader& reader)
{
    Clear();
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i) {
        TOmschBedrag& row = *NieuweRij();
        // The texts of this list are cut at 70 characters, shorter than the default of ReadText.
        row.Omsch = ReadText(reader, 70);
        row.OmschEng = ReadText(reader, 70);
        row.Bedrag = reader.ReadFloat();
    }
    Opschonen();
    return true;
}

bool TAVGList::WriteData(THlvWriter& writer)
{
    Opschonen();
    {
        BinaryOnly binary(writer);
        writer.WriteIntegerXML(Count(), "");
    }
    for (const auto* row : Rows()) {
        Group group(writer, "Grid");
        writer.WriteJaNeeXML(row->Verzend, "Verzend");
        writer.WriteFloatXML("xAankoopPrijs", row->xAankoopPrijs);
        writer.WriteFloatXML("VervremPrijs", row->VervremPrijs);
        writer.WriteFloatXML("BoekVremd", row->BoekVremd);
        writer.WriteStringXML(row->DatumKoop, "DatumKoop");
        writer.WriteStringXML(row->Perceel, "Perceel");
        writer.WriteStringXML(row->EngPerceel, "EngPerceel");
        writer.WriteStringXML(row->Sectie, "Sectie");
        writer.WriteStringXML(row->EngSectie, "EngSectie");
        writer.WriteStringXML(row->Maat, "Maat");
        writer.WriteStringXML(row->EngMaat, "EngMaat");
    }
    return true;
}

bool TAVGList::ReadData(THlvReader& reader)
{
    Clear();
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i) {
        // A row is eleven values: the flag, three amounts, a date text of at most 8 characters and
        // six texts of at most 70. The amounts come before the texts, so a new field has to be
        // placed at the same spot in WriteData and behind a version test on both sides.
        TKadasRec& row = *NieuweRij();
        row.Verzend = ReadText(reader, 1);
        row.xAankoopPrijs = reader.ReadFloat();
        row.VervremPrijs = reader.ReadFloat();
        row.BoekVremd = reader.ReadFloat();
        row.DatumKoop = ReadText(reader, 8);
        row.Perceel = ReadText(reader, 70);
        row.EngPerceel = ReadText(reader, 70);
        row.Sectie = ReadText(reader, 70);
        row.EngSectie = ReadText(reader, 70);
        row.Maat = ReadText(reader, 70);
        row.EngMaat = ReadText(reader, 70);
    }
    Opschonen();
    return true;
}

bool TLandbouw::WriteData(THlvWriter& writer)
{
    // The bounds below decide which values exist in the stream at all; ReadData repeats each of
    // them against LeesVersie. A changed bound on one side makes documents between the old and the
    // new bound unreadable.
    const int v = writer.SchrijfVersie;
    writer.WriteJaNeeXML(jnAGR, "jnAGR");
    writer.WriteBooleanXML(jnALT, "jnALT");
    writer.WriteBooleanXML(jnAVG, "jnAVG");
    if (v < 2010002) {
        // The order is 2, 3, 1, and ReadData takes the flags in that same order. Sorting them on
        // one side would exchange their values without any read failing.
        writer.WriteBooleanXML(HeeftExtraLijst2, "");
        writer.WriteBooleanXML(HeeftExtraLijst3, "");
        writer.WriteBooleanXML(HeeftExtraLijst1, "");
    }
    writer.WriteStringXML(ArdOnder1, "ArdOnder1");
    writer.WriteStringXML(ArdOnder2, "ArdOnder2");
    if (v > 2008000) {
        writer.WriteJaNeeXML(IsInBelgie, "IsInBelgie");
        writer.WriteJaNeeXML(IsInDuitsland, "IsInDuitsland");
    }
    // The version tests do not run in ascending order. For version 2007000 the two country flags
    // above are left out but this text is written, so it comes directly after ArdOnder2.
    if (v > 2006004) writer.WriteStringXML(ArdTekst, "ArdTekst");
    if (v > 2010001) {
        writer.WriteJaNeeXML(jnVervreemdOnrZaken, "jnVervreemdOnrZaken");
        writer.WriteJaNeeXML(jnVervreemdOnrZakenAfbFiscRes, "jnVervreemdOnrZakenAfbFiscRes");
    }
    if (v > 2011003) {
        writer.WriteJaNeeXML(IsInBelgieDuits, "IsInBelgieDuits");
        writer.WriteJaNeeXML(IsVervreemdAanBoer, "IsVervreemdAanBoer");
        writer.WriteJaNeeXML(IsStallGesloop, "IsStallGesloop");
    }
    if (v > 2012001) {
        writer.WriteJaNeeXML(IsVervreemdAgr, "IsVervreemdAgr");
        writer.WriteStringXML(NaamOnderneming, "NaamOnderneming");
    }
    {
        Group group(writer, "AVGList");
        if (!AVGList.WriteData(writer)) return false;
    }
    {
        Group group(writer, "ALTList");
        if (!ALTList.WriteData(writer)) return false;
    }
    // The extra lists end at different versions. Version 2010001 has all three with their flags,
    // version 2011000 has ExtraLijst1 without a flag ahead of it, and version 2011005 has none.
    if (v <= 2011004 && !ExtraLijst1.WriteData(writer)) return false;
    if (v <= 2010001 && (!ExtraLijst2.WriteData(writer) || !ExtraLijst3.WriteData(writer))) return false;
    return true;
}

bool TLandbouw::ReadData(THlvReader& reader)
{
    const int v = reader.LeesVersie;
    jnAGR = ReadText(reader, 1);
    jnALT = reader.ReadBoolean();
    jnAVG = reader.ReadBoolean();
    if (v < 2010002) {
        HeeftExtraLijst2 = reader.ReadBoolean();
        HeeftExtraLijst3 = reader.ReadBoolean();
        HeeftExtraLijst1 = reader.ReadBoolean();
    }
    ArdOnder1 = ReadText(reader, 1);
    ArdOnder2 = ReadText(reader, 1);
    if (v > 2008000) {
        IsInBelgie = ReadText(reader, 1);
        IsInDuitsland = ReadText(reader, 1);
    }
    if (v > 2006004) ArdTekst = ReadText(reader, 79);
    if (v > 2010001) {
        jnVervreemdOnrZaken = ReadText(reader, 1);
        jnVervreemdOnrZakenAfbFiscRes = ReadText(reader, 1);
    }
    if (v > 2011003) {
        IsInBelgieDuits = ReadText(reader, 1);
        IsVervreemdAanBoer = ReadText(reader, 1);
        IsStallGesloop = ReadText(reader, 1);
    }
    if (v > 2012001) {
        IsVervreemdAgr = ReadText(reader, 1);
        NaamOnderneming = ReadText(reader, 79);
    }
    // The || works from left to right and stops at the first failure, so AVGList is read before
    // ALTList, in the order they were written.
    if (!AVGList.ReadData(reader) || !ALTList.ReadData(reader)) return false;
    if (v <= 2011004 && !ExtraLijst1.ReadData(reader)) return false;
    // ExtraLijst2 and ExtraLijst3 come after ExtraLijst1, although their flags come before its
    // flag.
    if (v <= 2010001 && (!ExtraLijst2.ReadData(reader) || !ExtraLijst3.ReadData(reader))) return false;
    return true;
}

// ---- rows and items ----

bool TWinstItem::WriteData(THlvWriter& writer) const
{
    // An item is nine values without any version test: the description, seven amounts and the
    // exclusion flag. Another value would need a test here and in ReadData, or existing documents
    // would no longer read.
    writer.WriteStringXML(Omsch, "Omsch");
    writer.WriteFloatXML("Commerc", Commerc);
    writer.WriteFloatXML("Mutatie", Mutatie);
    writer.WriteFloatXML("Comm_VJ", Comm_VJ);
    writer.WriteFloatXML("Muta_VJ", Muta_VJ);
    writer.WriteFloatXML("Toevoeg", Toevoeg);
    writer.WriteFloatXML("Onttrek", Onttrek);
    writer.WriteFloatXML("StandB", StandB);
    writer.WriteJaNeeXML(Exclude, "Exclude");
    return true;
}

bool TWinstItem::ReadData(THlvReader& reader)
{
    // The fields below are written directly, past the calls that mark a change, so the general
    // mark is needed to make kept figures expire. It is set first and therefore also holds when
    // the read breaks off halfway.
    WinstGewijzigd();
    Omsch = ReadText(reader);
    Commerc = reader.ReadFloat();
    Mutatie = reader.ReadFloat();
    Comm_VJ = reader.ReadFloat();
    Muta_VJ = reader.ReadFloat();
    Toevoeg = reader.ReadFloat();
    Onttrek = reader.ReadFloat();
    StandB = reader.ReadFloat();
    Exclude = ReadFlag(reader);
    return true;
}

bool TLRowData::WriteData(THlvWriter& writer) const
{
    // The key is part of the element name, so key 12 gives Rekening12. The binary document gets
    // the key as a value of its own below, from which ReadData restores VarIdx.
    Group row(writer, "Rekening" + VarIdx);
    {
        BinaryOnly binary(writer);
        writer.WriteStringXML(VarIdx, "");
        writer.WriteIntegerXML(Count(), "");
        writer.WriteIntegerXML(DetailMode, "");
        // Holds a place in the layout: ReadData takes a boolean after DetailMode and drops it.
        writer.WriteBooleanXML(false, "");
    }
    writer.WriteFloatXML("KostenIn", KostenIn);
    writer.WriteStringXML(Perc1, "Perc1");
    writer.WriteStringXML(AfschSystem, "AfschSystem");
    writer.WriteStringXML(Perc2, "Perc2");
    writer.WriteFloatXML("RestwaardeIn", RestwaardeIn);
    writer.WriteFloatXML("BodemwaardeIn", BodemwaardeIn);
    // Empty items are written as well, because the number given above is the full Count().
    for (const TWinstItem* item : Items()) {
        Group grid(writer, "Grid");
        if (!item->WriteData(writer)) return false;
    }
    writer.WriteFloatXML("Value0", Value0);
    writer.WriteFloatXML("Value1", Value1);
    writer.WriteFloatXML("ValueToevoeg", ValueToevoeg);
    writer.WriteFloatXML("ValueOnttrek", ValueOnttrek);
    writer.WriteJaNeeXML(HoldBAPI, "");
    return true;
}

bool TLRowData::ReadData(THlvReader& reader)
{
    WinstGewijzigd();
    // The stream holds the key but not Ordering, Code, the descriptions or the kind of the row, so
    // this call leaves those fields as they are.
    VarIdx = ReadText(reader);
    const int count = reader.ReadInteger();
    DetailMode = reader.ReadInteger();
    reader.ReadBoolean();
    KostenIn = reader.ReadFloat();
    Perc1 = ReadText(reader, 40);
    AfschSystem = ReadText(reader, 40);
    Perc2 = ReadText(reader, 40);
    RestwaardeIn = reader.ReadFloat();
    BodemwaardeIn = reader.ReadFloat();
    // Removes the items the row had, since the loop appends. When an item fails, the row keeps
    // what was read up to there and the false travels up to the caller that started the load.
    ClearItems();
    for (int i = 0; i < count; ++i)
        if (!AddItem()->ReadData(reader)) return false;
    Value0 = reader.ReadFloat();
    Value1 = reader.ReadFloat();
    ValueToevoeg = reader.ReadFloat();
    ValueOnttrek = reader.ReadFloat();
    HoldBAPI = ReadFlag(reader);
    return true;
}

// ---- packages ----

bool TLWinstPackage::WritePackageBlock(THlvWriter& writer)
{
    const int v = writer.SchrijfVersie;
    writer.WriteJaNeeXML(StuurAlleenComm, "StuurAlleenComm");
    {
        BinaryOnly binary(writer);
        writer.WriteIntegerXML(Count(), "");
    }
    {
        Group group(writer, "Rekeningen");
        for (const auto* row : Rows())
            if (!row->WriteData(writer)) return false;
    }
    {
        // Only the master's VAT and reinvestment groups reach the mirror.
        const bool suspend = !IsMaster();
        // Blocked by hand rather than by a scope object, because it depends on the kind of
        // package. The binary values are written for members too, so the reader finds the same
        // layout in each package.
        if (suspend) writer.BlockXML(true);
        // A failure is remembered here instead of returned at once, so that the block set above is
        // lifted before the method leaves.
        bool ok = true;
        // This bound includes 2010001 itself, unlike the tests with > 2010001 elsewhere: a
        // document of that version has the VAT block but not yet the two Vervreemd flags of the
        // agriculture block.
        if (v >= 2010001) {
            Group group(writer, "BtwSpec");
            ok = BtwSpec.WriteData(writer);
        }
        if (ok) {
            // The whole list stays out of the mirror, for the master as well; its Grid elements
            // are suppressed together with its count.
            BinaryOnly binary(writer);
            ok = WillekList.WriteData(writer);
        }
        if (ok) {
            Group group(writer, "HerInv");
            ok = HerInvList.WriteData(writer);
        }
        if (suspend) writer.BlockXML(false);
        if (!ok) return false;
    }
    writer.WriteStringXML(Tekst1, "");
    writer.WriteStringXML(Tekst2, "");
    writer.WriteStringXML(Tekst3, "");
    writer.WriteStringXML(Tekst4, "");
    {
        Group group(writer, "Landbouw");
        if (!Landbouw.WriteData(writer)) return false;
    }
    // Stays open until the method returns, so the remaining named values all fall inside this
    // element.
    Group overige(writer, "Overige");
    writer.WriteJaNeeXML(WasGevoegd, "WasGevoegd");
    writer.WriteJaNeeXML(WasOntvoegd, "WasOntvoegd");
    writer.WriteJaNeeXML(WasOntbonden, "WasOntbonden");
    if (v < 2012003) {
        // The two blocks that older documents carried at this place, written empty.
        BinaryOnly binary(writer);
        for (int i = 0; i < 6; ++i) writer.WriteStringXML("", "");
        writer.WriteFloatXML("", 0);
        for (int i = 0; i < 3; ++i) writer.WriteStringXML("", "");
        // Zero rows for the count that ReadPackageBlock takes as k1; the integer at the end of
        // this block does the same for k2. A number other than zero would make the reader skip
        // rows that were not written.
        writer.WriteIntegerXML(0, "");
        for (int i = 0; i < 7; ++i) writer.WriteFloatXML("", 0);
        writer.WriteIntegerXML(0, "");
    }
    writer.WriteFloatXML("WaardSchuldDo", WaardSchuldDo);
    writer.WriteFloatXML("WaardVordMa", WaardVordMa);
    writer.WriteFloatXML("WaardSchuldMa", WaardSchuldMa);
    writer.WriteFloatXML("WaardVordDo", WaardVordDo);
    writer.WriteFloatXML("DeelnDo", DeelnDo);
    writer.WriteFloatXML("WaardDeelnDo", WaardDeelnDo);
    writer.WriteFloatXML("FiscVermDo", FiscVermDo);
    writer.WriteFloatXML("OntvDoMaOpgBedrag", OntvDoMaOpgBedrag);
    writer.WriteFloatXML("WaardVordOntvDo", WaardVordOntvDo);
    writer.WriteFloatXML("WaardSchuldOntvDo", WaardSchuldOntvDo);
    writer.WriteFloatXML("WaardOndVordMa", WaardOndVordMa);
    writer.WriteFloatXML("WaardOndSchuldMa", WaardOndSchuldMa);
    writer.WriteJaNeeXML(ToepArt15ai, "ToepArt15ai");
    if (v > 2010001) {
        writer.WriteJaNeeXML(HerinvResBalansOntvDoMa, "HerinvResBalansOntvDoMa");
        writer.WriteJaNeeXML(VervVoornOntvDoMa, "VervVoornOntvDoMa");
        writer.WriteJaNeeXML(CommJaarstGelijkFiscJaarst, "CommJaarstGelijkFiscJaarst");
    }
    writer.WriteJaNeeXML(Art15aiBezitOvern, "Art15aiBezitOvern");
    writer.WriteJaNeeXML(Art15aiNietBezitOvern, "Art15aiNietBezitOvern");
    writer.WriteFloatXML("VermBestOntv", VermBestOntv);
    writer.WriteFloatXML("WaardVermBestTegenb", WaardVermBestTegenb);
    writer.WriteFloatXML("BoekwaardeVermBestOntv", BoekwaardeVermBestOntv);
    writer.WriteFloatXML("WinstFEOverdr", WinstFEOverdr);
    writer.WriteJaNeeXML(VormHerinvRes, "VormHerinvRes");
    writer.WriteJaNeeXML(AanwHerinvRes, "AanwHerinvRes");
    writer.WriteFloatXML("WinstFEVrijvHerinvRes", WinstFEVrijvHerinvRes);
    writer.WriteFloatXML("VervBedrijfsmidOntv", VervBedrijfsmidOntv);
    writer.WriteFloatXML("BoekwaardeVervBedrijfsmidOntv", BoekwaardeVervBedrijfsmidOntv);
    writer.WriteFloatXML("WinstFEHerwVervBedrijfsmid", WinstFEHerwVervBedrijfsmid);
    writer.WriteStringXML(DatumVereffOntbDoMa, "DatumVereffOntbDoMa");
    writer.WriteFloatXML("OnbSchuldVereffDoMa", OnbSchuldVereffDoMa);
    if (v > 2019000) {
        writer.WriteStringXML(StartBoekjaarGeVoegdedochter, "StartBoekjaarGeVoegdedochter");
        writer.WriteStringXML(EindeBoekjaarOntvoegdedochter, "EindeBoekjaarOntvoegdedochter");
    }
    return true;
}

bool TLWinstPackage::ReadPackageBlock(THlvReader& reader)
{
    // Marks the change before anything is read, so that figures kept from the old contents expire
    // even when the read fails partway.
    WinstGewijzigd();
    const int v = reader.LeesVersie;
    StuurAlleenComm = ReadFlag(reader);
    const int count = reader.ReadInteger();
    // Rows are added to those already present, so the package has to be empty at this point;
    // ReadAll and LoadFromFile call Clear for that reason.
    for (int i = 0; i < count; ++i)
        if (!AddRow()->ReadData(reader)) return false;
    if (v >= 2010001 && !BtwSpec.ReadData(reader)) return false;
    if (!WillekList.ReadData(reader) || !HerInvList.ReadData(reader)) return false;
    Tekst1 = ReadText(reader);
    Tekst2 = ReadText(reader);
    Tekst3 = ReadText(reader);
    Tekst4 = ReadText(reader);
    if (!Landbouw.ReadData(reader)) return false;
    WasGevoegd = ReadFlag(reader);
    WasOntvoegd = ReadFlag(reader);
    WasOntbonden = ReadFlag(reader);
    // The old blocks have to be read in full although nothing is kept, because the amounts after
    // them are found by position alone.
    if (v < 2012003) {
        for (int i = 0; i < 6; ++i) reader.ReadString();
        reader.ReadFloat();
        for (int i = 0; i < 3; ++i) reader.ReadString();
        const int k1 = reader.ReadInteger();
        // Each of these rows is six strings, so k1 = 2 skips twelve values.
        for (int i = 0; i < k1; ++i)
            for (int j = 0; j < 6; ++j) reader.ReadString();
        for (int i = 0; i < 7; ++i) reader.ReadFloat();
        const int k2 = reader.ReadInteger();
        // Each of these rows is six values of mixed kinds, read with the call that fits the kind;
        // k2 = 3 skips eighteen values.
        for (int i = 0; i < k2; ++i) {
            reader.ReadInteger();
            reader.ReadString();
            reader.ReadString();
            reader.ReadString();
            reader.ReadFloat();
            reader.ReadString();
        }
    }
    WaardSchuldDo = reader.ReadFloat();
    WaardVordMa = reader.ReadFloat();
    WaardSchuldMa = reader.ReadFloat();
    WaardVordDo = reader.ReadFloat();
    DeelnDo = reader.ReadFloat();
    WaardDeelnDo = reader.ReadFloat();
    FiscVermDo = reader.ReadFloat();
    OntvDoMaOpgBedrag = reader.ReadFloat();
    WaardVordOntvDo = reader.ReadFloat();
    WaardSchuldOntvDo = reader.ReadFloat();
    WaardOndVordMa = reader.ReadFloat();
    WaardOndSchuldMa = reader.ReadFloat();
    ToepArt15ai = ReadFlag(reader);
    if (v > 2010001) {
        HerinvResBalansOntvDoMa = ReadFlag(reader);
        VervVoornOntvDoMa = ReadFlag(reader);
        CommJaarstGelijkFiscJaarst = ReadFlag(reader);
    }
    Art15aiBezitOvern = ReadFlag(reader);
    Art15aiNietBezitOvern = ReadFlag(reader);
    VermBestOntv = reader.ReadFloat();
    WaardVermBestTegenb = reader.ReadFloat();
    BoekwaardeVermBestOntv = reader.ReadFloat();
    WinstFEOverdr = reader.ReadFloat();
    VormHerinvRes = ReadFlag(reader);
    AanwHerinvRes = ReadFlag(reader);
    WinstFEVrijvHerinvRes = reader.ReadFloat();
    VervBedrijfsmidOntv = reader.ReadFloat();
    BoekwaardeVervBedrijfsmidOntv = reader.ReadFloat();
    WinstFEHerwVervBedrijfsmid = reader.ReadFloat();
    DatumVereffOntbDoMa = ReadText(reader);
    OnbSchuldVereffDoMa = reader.ReadFloat();
    if (v > 2019000) {
        StartBoekjaarGeVoegdedochter = ReadText(reader);
        EindeBoekjaarOntvoegdedochter = ReadText(reader);
    }
    // Reached once the whole block has been read; a failure above returns without setting it.
    IsLoaded = true;
    return true;
}

bool TLWinstPackage::WriteData(THlvWriter& writer)
{
    return WritePackageBlock(writer);
}

bool TLWinstPackage::ReadData(THlvReader& reader)
{
    return ReadPackageBlock(reader);
}

bool TLWinstSlave::WriteData(THlvWriter& writer)
{
    // In file mode the member's identity is left out, so its file holds the plain package block.
    // ImportFromFile depends on that, as it reads with a TLWinstPackage that knows nothing of the
    // member fields.
    if (FileMode) return WritePackageBlock(writer);
    {
        Group group(writer, "DochterID");
        writer.WriteStringXML(Bedrijfsnaam, "Bedrijfsnaam");
        writer.WriteStringXML(FiscNum, "FiscNum");
        writer.WriteStringXML(Activiteit, "Activiteit");
        writer.WriteJaNeeXML(WasVoegOntvoeg, "WasVoegOntvoeg");
        {
            BinaryOnly binary(writer);
            // Two integers and two booleans that ReadData takes and drops; they keep the two
            // consolidation amounts at their place.
            writer.WriteIntegerXML(0, "");
            writer.WriteIntegerXML(0, "");
            writer.WriteBooleanXML(false, "");
            writer.WriteBooleanXML(false, "");
        }
        writer.WriteFloatXML("ConsMutatie", ConsMutatie);
        writer.WriteFloatXML("ConsMuta_VJ", ConsMuta_VJ);
    }
    return WritePackageBlock(writer);
}

bool TLWinstSlave::ReadData(THlvReader& reader)
{
    WinstGewijzigd();
    if (FileMode) return ReadPackageBlock(reader);
    // Older documents hold an integer before the name.
    const TValueType next = reader.NextValue();
    // Decided by the kind of the next value and not by LeesVersie. NextValue has to leave that
    // value in the stream, as the name is read from it right after.
    if (next != vaString && next != vaLString && next != vaUTF8String && next != vaWString) reader.ReadInteger();
    Bedrijfsnaam = ReadText(reader);
    FiscNum = ReadText(reader);
    Activiteit = ReadText(reader);
    WasVoegOntvoeg = ReadFlag(reader);
    reader.ReadInteger();
    reader.ReadInteger();
    reader.ReadBoolean();
    reader.ReadBoolean();
    ConsMutatie = reader.ReadFloat();
    ConsMuta_VJ = reader.ReadFloat();
    return ReadPackageBlock(reader);
}

bool TLWinstBackup::WriteMasterBlock(THlvWriter& writer)
{
    {
        BinaryOnly binary(writer);
        // The members come before the master's own block, and their number comes first so that
        // ReadMasterBlock knows how many to create.
        writer.WriteIntegerXML(static_cast<int>(Dochters.size()), "");
    }
    {
        Group dochters(writer, "Dochters");
        const bool xml = WinstData != nullptr && WinstData->XmlModus;
        TWinstVoortgang voortgang(static_cast<int>(Dochters.size()));
        for (std::size_t i = 0; i < Dochters.size(); ++i) {
            Group dochter(writer, "Dochter");
            // Written in XML mode alone, so a binary save has no index ahead of the member's name.
            // A backup without WinstData counts as not being in XML mode.
            if (xml) writer.WriteIntegerXML(static_cast<int>(i + 1), "Index");
            // Members are numbered anew at each save in list order: three members get 1, 2 and 3,
            // whatever numbers they had before.
            Dochters[i]->DochterID = static_cast<int>(i + 1);
            if (!Dochters[i]->WriteData(writer)) return false;
            voortgang.NaLid(static_cast<int>(i));
        }
    }
    Group hoofd(writer, "HoofdJaarstuk");
    return WritePackageBlock(writer);
}

bool TLWinstBackup::ReadMasterBlock(THlvReader& reader)
{
    WinstGewijzigd();
    const int count = reader.ReadInteger();
    {
        // The number comes from the stream, so the window can open before the first member exists.
        // The inner block closes it before the master's own rows are read.
        TWinstVoortgang voortgang(count);
        for (int i = 0; i < count; ++i) {
            // The member joins the list before it is read, so a failed read leaves a partly filled
            // one behind. LoadFromReader then discards the whole loaded master with it.
            Dochters.push_back(std::make_unique<TLWinstSlave>());
            if (!Dochters.back()->ReadData(reader)) return false;
            voortgang.NaLid(i);
        }
    }
    return ReadPackageBlock(reader);
}

bool TLWinstBackup::WriteData(THlvWriter& writer)
{
    // In file mode the members are left out and just the package's own block is written.
    return FileMode ? WritePackageBlock(writer) : WriteMasterBlock(writer);
}

bool TLWinstBackup::ReadData(THlvReader& reader)
{
    return FileMode ? ReadPackageBlock(reader) : ReadMasterBlock(reader);
}

bool TLWinstMaster::WriteAll(THlvWriter& writer)
{
    if (!WriteData(writer)) return false;
    // The backup is a second complete block with members of its own. It is kept in the binary
    // document and hidden from the mirror, which would otherwise show the data twice.
    BinaryOnly binary(writer);
    return Backup->WriteData(writer);
}

bool TLWinstMaster::ReadAll(THlvReader& reader)
{
    Clear();
    if (!ReadData(reader)) return false;
    Backup->Clear();
    // Emptied separately because ReadMasterBlock appends members. The backup is not touched until
    // the master has been read, since its data follows in the stream.
    Backup->Dochters.clear();
    return Backup->ReadData(reader);
}

// ---- the section of the return stream ----

bool THlvWinstData::SaveToWriter(THlvWriter& writer)
{
    // Set before the master is written: WriteMasterBlock looks at it through WinstData to decide
    // on the member index.
    XmlModus = writer.XmlModus;
    {
        BinaryOnly binary(writer);
        // The marker that LoadFromReader checks first; a section that starts with another string
        // is refused.
        writer.WriteStringXML("WinstAangifte", "");
    }
    if (!master_->WriteAll(writer)) return false;
    writer.WriteStringXML(ManualFiscaleEenheid, "JN_ManualFiscaleEenheid");
    // Covers the eight placeholders up to the end of the method: two each of boolean, string,
    // integer and float. LoadFromReader reads and drops them in this order, which leaves the
    // reader at the end of the section.
    BinaryOnly binary(writer);
    writer.WriteBooleanXML(false, "");
    writer.WriteBooleanXML(false, "");
    writer.WriteStringXML("", "");
    writer.WriteStringXML("", "");
    writer.WriteIntegerXML(0, "");
    writer.WriteIntegerXML(0, "");
    writer.WriteFloatXML("", 0);
    writer.WriteFloatXML("", 0);
    return true;
}

bool THlvWinstData::LoadFromReader(THlvReader& reader)
{
    WinstGewijzigd();
    GewijzigdNaLaden = false;
    // Everything is read into this separate master, so a wrong marker, a failed read or a failed
    // conversion leaves the live packages and ManualFiscaleEenheid as they were.
    auto loaded = std::make_unique<TLWinstMaster>();
    if (reader.ReadString() != "WinstAangifte") return false;
    if (!loaded->ReadAll(reader)) return false;
    // Held in a local until the conversion is done, for the same reason.
    const std::string manual = Cut(reader.ReadString(), TekstBreedte);
    reader.ReadBoolean();
    reader.ReadBoolean();
    reader.ReadString();
    reader.ReadString();
    reader.ReadInteger();
    reader.ReadInteger();
    reader.ReadFloat();
    reader.ReadFloat();

    if (convArmed_) {
        // A conversion that fails leaves the live data as it was and fails the load; it never carries on
        // with data converted half-way as if the load had succeeded.
        bool converted = false;
        try {
            converted = ConvertLoaded(*loaded, convTable_, convFactor_);
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout in de conversie") + "\r\n" + e.what(), false);
            return false;
        }
        if (!converted) return false;
    }

    ManualFiscaleEenheid = manual;
    // From here on the live data is replaced. A false from PrepareLoadedData or InitConsolidation
    // comes back with the new data already in place.
    master_->MoveLoadedData(*loaded);
    if (convArmed_) {
        // Has to follow the move, because it works on the live members and master, which hold the
        // loaded data from that point.
        for (auto& member : master_->Dochters) member->PlaceConvItems();
        master_->PlaceConvItems();
    }
    UpdateConsolidationStatus();
    // InitConsolidation runs after a successful PrepareLoadedData and is skipped when that fails.
    if (!PrepareLoadedData() || !InitConsolidation()) return false;
    master_->SortByOrdering();
    // The members' lists were read all the same, as the stream contains them. From version 2010001
    // they are emptied here for members, while the master keeps its own; a document of version
    // 2010000 keeps both.
    if (reader.LeesVersie >= 2010001) {
        for (auto& member : master_->Dochters) {
            member->WillekList.Clear();
            member->Landbouw.WisSpecificaties();
        }
    }
    return true;
}

// ---- the package file ----

namespace {

class FileModeScope {
public:
    explicit FileModeScope(TLWinstPackage& package) : package_(package) { package_.FileMode = true; }
    // Sets the mode to false rather than back to an earlier value, so two scopes on one package
    // must not overlap. It also runs when LoadFromFile throws.
    ~FileModeScope() { package_.FileMode = false; }
    FileModeScope(const FileModeScope&) = delete;
    FileModeScope& operator=(const FileModeScope&) = delete;

private:
    TLWinstPackage& package_;
};

bool BestandBestaat(const std::string& fileName)
{
    std::error_code error;
    // With the error code argument a path that cannot be examined gives false instead of an
    // exception. A directory gives false too.
    return std::filesystem::is_regular_file(TekstNaarPad(fileName), error);
}

const char* const OnleesbaarBestand = "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.";

} // namespace

bool TLWinstPackage::SaveToFile(const std::string& fileName)
{
    FileModeScope scope(*this);
    TMemoryStream buffer;
    THlvWriter writer(buffer);
    writer.SchrijfVersie = THlvWinstData::HuidigeVersie;
    // The version is the first value, so that LoadFromFile can read it before anything that
    // depends on it. SchrijfVersie gets the same number, as the version tests of the write methods
    // go by that field.
    writer.WriteInteger(THlvWinstData::HuidigeVersie);
    if (!WriteData(writer)) return false;
    // Needed before the buffer is saved, or values still held by the writer would be absent from
    // the file.
    writer.FlushBuffer();
    // Written beside the old file and renamed over it: a failed write leaves the old file as it was.
    return buffer.SaveToFile(fileName);
}

bool TLWinstPackage::LoadFromFile(const std::string& fileName)
{
    WinstGewijzigd();
    // Checked before Clear, so a missing file leaves the package untouched. A file that exists but
    // fails later leaves it emptied or partly filled.
    if (!BestandBestaat(fileName)) return false;
    Clear();
    FileModeScope scope(*this);
    TMemoryStream buffer;
    if (!buffer.LoadFromFile(fileName)) return false;
    THlvReader reader(buffer);
    const int version = reader.ReadInteger();
    // This version is refused with a message for the user instead of a plain false.
    if (version == 2005007) throw EHlvFouten(OnleesbaarBestand);
    // Has to be set before ReadData, whose version tests decide which values to expect.
    reader.LeesVersie = version;
    return ReadData(reader);
}

bool TLWinstPackage::ImportFromFile(const std::string& fileName)
{
    WinstGewijzigd();
    if (!BestandBestaat(fileName)) return false;
    // The file is read into a package of its own, so that this one stays as it is until the read
    // has succeeded.
    TLWinstPackage loaded;
    bool read = false;
    try {
        read = loaded.LoadFromFile(fileName);
    } catch (const EReadError&) {
        read = false;
    } catch (const EStreamError&) {
        read = false;
    }
    // A file that does not read changes nothing and is reported as not imported.
    if (!read) return false;
    // Comes before the loop, which then sets the values row by row. A row here whose key the file
    // lacks is passed over by the loop.
    Assign(loaded, true);
    // Rows are matched by key, so a file whose rows are in another order still fills the right accounts.
    for (auto* row : Rows())
        if (const TLRowData* source = loaded.GetRowDataByID(row->VarIdx)) row->CopyValues(*source);
    return true;
}

} // namespace halvorin
