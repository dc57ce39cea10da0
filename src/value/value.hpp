#ifndef ZUNLUMO_VALUE_VALUE_HPP
#define ZUNLUMO_VALUE_VALUE_HPP

#include "value/any_regular.hpp"
#include "value/dictionary.hpp"
#include "value/memory.hpp"
#include "value/name.hpp"
#include "value/type_info.hpp"
#include "value/vector.hpp"
#include "value/work_meter.hpp"

#endif
