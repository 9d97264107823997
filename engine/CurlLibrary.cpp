/*
 * Opens libcurl at run time, fills a table of its functions and initialises the library once for
 * the process. Later calls return the same table, or the same failure text.
 */
#include "engine/CurlLibrary.h"

#include "engine/SharedLibrary.h"

#ifndef QV_CURL_LIBRARY
// A build may define another library name beforehand.
#define QV_CURL_LIBRARY "libcurl.so.4"
#endif

namespace engine {

const CurlApi* curlApi(std::string* error) {
    // Outlives the first call, so that every later caller also gets the reason for a failure.
    static std::string failure;
    // The initialiser of a local static runs once, and other threads that arrive meanwhile wait
    // for it.
    static const CurlApi* const api = []() -> const CurlApi* {
        static CurlApi table;
        // Kept out of the table because it is called only here.
        decltype(&curl_global_init) globalInit = nullptr;
        static const SharedLibrary lib(QV_CURL_LIBRARY, &failure);
        // The chain stops at the first function that fails to bind, and a partly filled table is
        // never handed out.
        const bool ok = lib.loaded() && lib.bind("curl_global_init", globalInit, &failure) &&
                        lib.bind("curl_easy_init", table.easyInit, &failure) &&
                        lib.bind("curl_easy_cleanup", table.easyCleanup, &failure) &&
                        lib.bind("curl_easy_setopt", table.easySetopt, &failure) &&
                        lib.bind("curl_easy_getinfo", table.easyGetinfo, &failure) &&
                        lib.bind("curl_easy_strerror", table.easyStrerror, &failure) &&
                        lib.bind("curl_slist_append", table.slistAppend, &failure) &&
                        lib.bind("curl_slist_free_all", table.slistFreeAll, &failure) &&
                        lib.bind("curl_multi_init", table.multiInit, &failure) &&
                        lib.bind("curl_multi_cleanup", table.multiCleanup, &failure) &&
                        lib.bind("curl_multi_add_handle", table.multiAddHandle, &failure) &&
                        lib.bind("curl_multi_remove_handle", table.multiRemoveHandle, &failure) &&
                        lib.bind("curl_multi_perform", table.multiPerform, &failure) &&
                        lib.bind("curl_multi_info_read", table.multiInfoRead, &failure) &&
                        lib.bind("curl_multi_strerror", table.multiStrerror, &failure) &&
                        lib.bind("curl_url", table.url, &failure) &&
                        lib.bind("curl_url_cleanup", table.urlCleanup, &failure) &&
                        lib.bind("curl_url_set", table.urlSet, &failure) &&
                        lib.bind("curl_url_get", table.urlGet, &failure) &&
                        lib.bind("curl_free", table.free, &failure);
        if (!ok) return nullptr;
        // Has to succeed before callers get the table, since the other functions rely on this
        // set-up.
        if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            failure = std::string("libcurl did not initialise (code ") +
                      std::to_string(static_cast<int>(code)) + ")";
            return nullptr;
        }
        return &table;
    }();
    if (!api && error) *error = failure;
    return api;
}

}  // namespace engine
