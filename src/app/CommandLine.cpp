/*
 * Parses the arguments in one pass: the first profile switch gives the profile suffix, and the
 * other arguments fill the left folder and then the right one.
 */
#include "app/CommandLine.h"

namespace quorvane {
namespace {

bool IsProfileSwitch(const std::string& argument) {
    return argument.size() >= 3 && (argument[0] == '/' || argument[0] == '-') &&
           (argument[1] == 's' || argument[1] == 'S') && argument[2] == ':';
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool profileTaken = false;
    for (const std::string& argument : arguments) {
        // After the first switch, another switch is not taken as a profile, so it falls through
        // and may become a folder.
        if (!profileTaken && IsProfileSwitch(argument)) {
            result.profileSuffix = argument.substr(3);
            profileTaken = true;
        } else if (!result.leftFolder) {
            result.leftFolder = argument;
        } else if (!result.rightFolder) {
            result.rightFolder = argument;
        }
    }
    return result;
}

}  // namespace quorvane
