#ifndef ZUNLUMO_BUILDER_ADAPTERS_NUMBER_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_NUMBER_ADAPTERS_HPP

// Number fields and moving or interactive texts. DoubleToUTF16 is shared with the
// other adapters that show a number as text.

#include <cstdint>

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_NumberEdit;
class UI_HotText;
class UI_HotTextNumber;
class UI_TextCrawl;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

// The number as the host's UTF-16 string stream writes it by default (six
// significant digits, general notation). A stream that goes bad throws its failure.
UTF16String DoubleToUTF16(double value);
UTF16String ValueToUTF16(double value);

class UI_LumoNumberEditAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoNumberEditAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token);
    ~UI_LumoNumberEditAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_NumberEdit> control;
};

class UI_LumoHotTextAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoHotTextAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                          const FactoryToken& token);
    ~UI_LumoHotTextAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_HotText> control;
    UTF16String postLabel;
};

class UI_LumoHotTextNumberAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoHotTextNumberAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                const FactoryToken& token);
    ~UI_LumoHotTextNumberAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_HotTextNumber> control;
    // Room kept for a post label that the number does not overwrite.
    std::int32_t extraWidth = 0;
};

class UI_LumoTextCrawlAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoTextCrawlAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                            const FactoryToken& token);
    ~UI_LumoTextCrawlAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TextCrawl> control;
};

}  // namespace zunlumo

#endif
