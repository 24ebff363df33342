#pragma once
// Stand-in: records the links it is asked to open.
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class LinkOpener : public Service {
public:
    bool open(const std::string& url) {
        if (url.empty()) return false;
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
