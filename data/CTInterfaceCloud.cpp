/*
 * Fills a cloud request block from by-value strings moved into place, avoiding second copies.
 */
#include "data/CTInterfaceCloud.h"

#include <utility>

TInterfaceCloud::TInterfaceCloud(int32_t server, std::string key, std::string secret,
                                 std::string iniFile)
    : Server(server), Key(std::move(key)), Secret(std::move(secret)), IniFile(std::move(iniFile)) {}
