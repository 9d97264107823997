// A catalogue of words (assets/locale/*.po): read or refused, never a crash; a read one answers
// every look-up and plural form.
#include <string>
#include <string_view>

#include "engine/PoFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto cat = engine::PoCatalogue::parse(text, "fuzz.po", &error)) {
        for (const auto& entry : cat->entries()) {
            cat->find(entry.context, entry.msgid);
            for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 101ull, ~0ull})
                cat->findPlural(entry.context, entry.msgid, n);
        }
    }
    // The header's rule alone, as the reader meets it.
    if (auto rule = engine::PluralRule::parse(text, &error))
        for (std::uint64_t n = 0; n < 200; ++n)
            rule->formOf(n);
    return 0;
}
