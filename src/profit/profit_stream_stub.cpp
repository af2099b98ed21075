// Temporary: the stream blocks land with the typed writer and reader.
#include "profit/winst_data.h"

namespace halvorin {
// Every stream and file method here ignores its argument, leaves the object unchanged and returns
// false. A caller that checks the result sees each read, write, save, load or import fail, and no
// data moves either way. Code that drops the result gets no other sign, since nothing is thrown
// and no file is opened.
bool TBtwSchuldSpec::WriteData(THlvWriter&) const { return false; }
bool TBtwSchuldSpec::ReadData(THlvReader&) { return false; }
bool TWillekList::WriteData(THlvWriter&) { return false; }
bool TWillekList::ReadData(THlvReader&) { return false; }
bool THerInvList::WriteData(THlvWriter&) { return false; }
bool THerInvList::ReadData(THlvReader&) { return false; }
bool TLandbouw::WriteData(THlvWriter&) { return false; }
bool TLandbouw::ReadData(THlvReader&) { return false; }
bool TLWinstPackage::ReadData(THlvReader&) { return false; }
bool TLWinstPackage::WriteData(THlvWriter&) { return false; }
bool TLWinstSlave::ReadData(THlvReader&) { return false; }
bool TLWinstSlave::WriteData(THlvWriter&) { return false; }
bool TLWinstBackup::ReadData(THlvReader&) { return false; }
bool TLWinstBackup::WriteData(THlvWriter&) { return false; }
bool TLWinstPackage::SaveToFile(const std::string&) { return false; }
bool TLWinstPackage::LoadFromFile(const std::string&) { return false; }
bool TLWinstPackage::ImportFromFile(const std::string&) { return false; }
}
