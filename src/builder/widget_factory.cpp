#include "builder/widget_factory.hpp"

#include "builder/adapters/keyword_table.hpp"
#include "builder/manager.hpp"

namespace zunlumo {

WidgetNode DefaultWidgetFactory(vantle::name_t viewClass, const vantle::dictionary_t& arguments,
                                const WidgetNode& parent, const FactoryToken& token) {
    // Names compare by pointer first and by text when the pointers differ, so a class
    // read from a script (a pooled copy) still finds the keyword constant.
    for (const KeywordEntry& entry : GetKeywordTable())
        if (entry.keyword == viewClass) return entry.creator(arguments, parent, token);
    UI_LumoManager::Get().Compose(viewClass.c_str());
    return WidgetNode();
}

}  // namespace zunlumo
