// Points the client at a deployment from the host's command line: the
// account service's URL ("http://HOST:PORT", or https) becomes the
// account_host / account_port / account_https settings, the content
// server's root URL the package and notice URLs below it. The settings
// store keeps them like any setting (saved with the others; a run whose
// settings cannot be saved says so by its exit status). Main thread, before
// the launch.
#pragma once

#include <string>

namespace ServerAddresses {

// False, with one line in `error`, for anything but an http or https URL
// of a host and an optional port (no path, query, fragment or user).
bool useAccountService(const std::string& url, std::string* error);
// The URL may carry a path prefix ("http://cdn.example/game"); the package
// directory is URL + "/velto/", the notice URL + "/veltoNotice/Notice.txt".
bool useContentServer(const std::string& url, std::string* error);

}  // namespace ServerAddresses
