#pragma once
// Runs a headless script in-process and parses its answers: one JSON value per command line, for
// tests that look into the answers rather than compare whole outputs.
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "automation/run/HeadlessRun.h"

namespace scenario {

inline std::vector<nlohmann::json> scriptAnswers(const std::string& script, automation::CommandLine line) {
    line.headless = true;
    std::istringstream in(script);
    std::ostringstream out, err;
    automation::runHeadlessScript(line, in, out, err);
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    return answers;
}

}  // namespace scenario
