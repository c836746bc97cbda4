#include "lookup/LookupOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/PathText.h"

namespace varkelo {
namespace {

struct OptionName {
    char shortName;
    std::string_view longName;
    bool takesValue;
};

constexpr std::array kOptions{
    OptionName{'p', "pashto", false}, OptionName{'d', "dictionary", true}, OptionName{'e', "exact", false},
    OptionName{'h', "help", false},   OptionName{'V', "version", false},
};

const OptionName* byShortName(char name)
{
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [name](const OptionName& option) { return option.shortName == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

// The long option that `name` spells out or abbreviates; `ambiguous` when it
// begins several (an empty name begins them all).
const OptionName* byLongName(std::string_view name, bool& ambiguous)
{
    ambiguous = false;
    const OptionName* match = nullptr;
    for (const OptionName& option : kOptions) {
        if (option.longName == name)
            return &option;
        if (option.longName.starts_with(name)) {
            ambiguous = match != nullptr;
            match = &option;
        }
    }
    return ambiguous ? nullptr : match;
}

// Reads the arguments in turn; each option's effect is applied as it is
// met, so that the first request or fault ends the reading.
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    LookupOptions read()
    {
        for (index_ = 0; index_ < arguments_.size() && !finished(); ++index_) {
            const std::string_view argument = arguments_[index_];
            if (argument == "--") {
                options_.words.insert(options_.words.end(),
                                      arguments_.begin() + static_cast<std::ptrdiff_t>(index_) + 1, arguments_.end());
                break;
            }
            if (argument.starts_with("--"))
                readLong(argument);
            else if (argument.size() > 1 && argument.front() == '-')
                readShortCluster(argument);
            else
                options_.words.emplace_back(argument);
        }
        return options_;
    }

private:
    bool finished() const { return options_.request != LookupOptions::Request::LookUp; }

    void readLong(std::string_view argument)
    {
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
        bool ambiguous = false;
        const OptionName* option = byLongName(name, ambiguous);
        if (!option) {
            fail(ambiguous ? LookupOptions::Fault::AmbiguousOption : LookupOptions::Fault::UnknownLongOption,
                 std::string(argument));
            return;
        }
        if (!option->takesValue) {
            if (equals != std::string_view::npos)
                fail(LookupOptions::Fault::ValueNotAllowed, "--" + std::string(option->longName));
            else
                apply(*option, {});
            return;
        }
        if (equals != std::string_view::npos)
            apply(*option, argument.substr(equals + 1));
        else
            applyFollowingValue(*option);
    }

    void readShortCluster(std::string_view argument)
    {
        for (std::size_t at = 1; at < argument.size() && !finished(); ++at) {
            const OptionName* option = byShortName(argument[at]);
            if (!option) {
                fail(LookupOptions::Fault::UnknownShortOption, std::string(1, argument[at]));
                return;
            }
            if (!option->takesValue) {
                apply(*option, {});
            } else {
                // The rest of the element is the value; otherwise the next element is.
                if (at + 1 < argument.size())
                    apply(*option, argument.substr(at + 1));
                else
                    applyFollowingValue(*option);
                return;
            }
        }
    }

    void applyFollowingValue(const OptionName& option)
    {
        if (index_ + 1 >= arguments_.size()) {
            fail(LookupOptions::Fault::ValueMissing, "--" + std::string(option.longName));
            return;
        }
        apply(option, arguments_[++index_]);
    }

    void apply(const OptionName& option, std::string_view value)
    {
        switch (option.shortName) {
        case 'p': options_.pashto = true; break;
        case 'd':
            // An empty name would search the current folder's nothing; it is a missing value.
            if (value.empty())
                fail(LookupOptions::Fault::ValueMissing, "--dictionary");
            else
                options_.dictionary = pathFromUtf8(value);
            break;
        case 'e': options_.exact = true; break;
        case 'h': options_.request = LookupOptions::Request::Help; break;
        case 'V': options_.request = LookupOptions::Request::Version; break;
        }
    }

    void fail(LookupOptions::Fault fault, std::string option)
    {
        options_.request = LookupOptions::Request::BadUsage;
        options_.fault = fault;
        options_.faultyOption = std::move(option);
    }

    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    LookupOptions options_;
};

}  // namespace

LookupOptions parseLookupOptions(const std::vector<std::string>& arguments) { return OptionReader(arguments).read(); }

}  // namespace varkelo
