#include "plugin/tags/FieldNames.h"

#include <algorithm>
#include <string_view>

#include "foundation/text/VTString.h"
#include "plugin/tags/CAPETagHolder.h"

namespace {

struct FieldKey {
    std::wstring_view field;
    const wchar_t* key;
};

constexpr FieldKey kFieldKeys[] = {
    {L"Name", L"Title"},
    {L"Artist", L"Artist"},
    {L"Album", L"Album"},
    {L"Comment", L"Comment"},
    {L"Genre", L"Genre"},
    {L"Year", L"Year"},
    {L"Track #", L"Track"},
    {L"Notes", L"Notes"},
    {L"Lyrics", L"Lyrics"},
    {L"Tool Name", L"Tool Name"},
    {L"Tool Version", L"Tool Version"},
    {L"Peak Level", L"Peak Level"},
    {L"Keywords", L"Keywords"},
    {L"Rating", L"Rating"},
    {L"Publisher", L"Publisher"},
    {L"BPM", L"BPM"},
    {L"Disc #", L"Disc"},
    {L"Album Artist", L"Album Artist"},
    {L"Composer", L"Composer"},
    {L"Conductor", L"Conductor"},
    {L"Orchestra", L"Orchestra"},
};

constexpr const wchar_t* kListFields[] = {
    L"Artist",   L"Genre",        L"Keywords", L"People",   L"Places",    L"Events",
    L"Country",  L"Producer",     L"Language", L"Composer", L"Conductor", L"Soloists",
    L"Director", L"Screenwriter", L"Actors",   L"Studios",  L"Credits",   L"Cinematographer",
    L"Editor",   L"Distributor",  L"Prequel",  L"Sequel",   L"Music By",  L"Author",
};

}  // namespace

VTString CAPETagHolder::MapFieldName(const wchar_t* name, bool legacyPrefix) {
    const std::wstring_view field = ViewOf(name);
    const FieldKey* mapped = std::ranges::find(kFieldKeys, field, &FieldKey::field);
    if (mapped != std::end(kFieldKeys)) return mapped->key;
    return legacyPrefix ? VTString(kLegacyPrefix) + name : VTString(field);
}

bool IsListField(const wchar_t* name) {
    const VTString field(ViewOf(name));
    return std::ranges::any_of(kListFields, [&](const wchar_t* list) { return field.EqualsNoCase(list); });
}
