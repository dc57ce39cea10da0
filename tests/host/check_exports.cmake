# Checks the dynamic symbols of libzunlumo.so: every member the exported classes must
# offer is there, and nothing of the library's own internals is visible.
# Run as: cmake -DLIBRARY=<path> -DNM=<nm> -P check_exports.cmake

# Members that must be exported (demangled, as nm -D -C prints them). Add the members
# of each exported class here as it is built.
set(required
  "zunlumo::UI_LumoDialog::UI_LumoDialog(zunui::vizmo::SupplierInterface const*, std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&, zuncore::geom::PointT<float>, zuncore::geom::PointT<float> const&, bool, zunui::ui::UI_Node*, bool, bool, bool, bool)"
  "zunlumo::UI_LumoDialog::~UI_LumoDialog()"
  "zunlumo::UI_LumoDialog::SetResizeChildren(bool)"
  "zunlumo::UI_LumoDialog::SetAllowCancel(bool)"
  "zunlumo::UI_LumoDialog::IsCancelAllowed() const"
  "zunlumo::UI_LumoDialog::SetSizeChangedNotify(boost::shared_ptr<boost::function<void (zuncore::geom::PointT<float>*)> >&)"
  "zunlumo::UI_LumoDialog::SetOnReturnKeyNotify(boost::shared_ptr<boost::function<void ()> >&)"
  "zunlumo::UI_LumoDialog::SetOnHandlePostClosedFnx(boost::shared_ptr<boost::function<bool (zunui::ui::UI_DialogViewContainer::Response&)> >)"
  "zunlumo::UI_LumoDialog::HandlePostCloseCallback(zunui::ui::UI_DialogViewContainer::Response)"
  "zunlumo::UI_LumoDialog::OnEscapeKey()"
  "zunlumo::UI_LumoDialog::OnReturnKey()"
  "zunlumo::UI_LumoDialog::UI_SizeChanged(zuncore::geom::RectT<float> const&)"
  "zunlumo::UI_LumoDialog::UI_WantsKeyboardFocus() const"
  "typeinfo for zunlumo::UI_LumoDialog"
  "vtable for zunlumo::UI_LumoDialog"
  "zunlumo::UI_Lumo::UI_Lumo(std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&, zunui::vizmo::SupplierInterface const*, zunui::ui::UI_Node*)"
  "zunlumo::UI_Lumo::UI_Lumo(zunlumo::UI_Lumo const&)"
  "zunlumo::UI_Lumo::operator=(zunlumo::UI_Lumo const&)"
  "zunlumo::UI_Lumo::~UI_Lumo()"
  "zunlumo::UI_Lumo::ParseLumoScript(std::__cxx11::basic_stringstream<char, std::char_traits<char>, std::allocator<char> >&, bool)"
  "zunlumo::UI_Lumo::GetView()"
  "zunlumo::UI_Lumo::GetUINodePtr(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&, bool)"
  "zunlumo::UI_Lumo::GetDrawSupplier() const"
  "zunlumo::UI_Lumo::SetDrawSupplier(zunui::vizmo::SupplierInterface const*)"
  "zunlumo::UI_Lumo::Initialize()"
  "zunlumo::UI_Lumo::Destruction()"
  "zunlumo::UI_Lumo::SetupPostCloseCallback()"
  "zunlumo::UI_Lumo::GetLayoutStream(std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&)"
  "zunlumo::UI_Lumo::GetControl(std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&, std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&, bool)"
  "zunlumo::UI_Lumo::ReleaseLumoResources()"
  "zunlumo::SignalCallbackSuite::SignalCallbackSuite()"
  "zunlumo::SignalCallbackSuite::SignalCallbackSuite(zunlumo::SignalCallbackSuite const&)"
  "zunlumo::SignalCallbackSuite::operator=(zunlumo::SignalCallbackSuite const&)"
  "zunlumo::SignalCallbackSuite::~SignalCallbackSuite()"
)
# The classes whose members may be exported; anything else of namespace zunlumo, and
# anything of namespace vantle, must stay hidden.
set(exported_classes UI_Lumo UI_LumoDialog SignalCallbackSuite)
# Classes that export their listed members and nothing more.
set(exact_classes UI_LumoDialog)

execute_process(COMMAND ${NM} -D -C --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")

set(exported "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.*)$")
    list(APPEND exported "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(failures "")
foreach(symbol IN LISTS required)
  list(FIND exported "${symbol}" at)
  if(at EQUAL -1)
    string(APPEND failures "missing export: ${symbol}\n")
  endif()
endforeach()

string(JOIN "|" class_alternatives ${exported_classes})
foreach(symbol IN LISTS exported)
  if(symbol MATCHES "^(typeinfo for |typeinfo name for |vtable for |VTT for |construction vtable for [^ ]+ in )?vantle::")
    string(APPEND failures "internal symbol exported: ${symbol}\n")
  elseif(symbol MATCHES "^(typeinfo for |typeinfo name for |vtable for |VTT for )?zunlumo::")
    if(NOT symbol MATCHES "^(typeinfo for |typeinfo name for |vtable for |VTT for )?zunlumo::(${class_alternatives})(::|$)")
      string(APPEND failures "internal symbol exported: ${symbol}\n")
    endif()
    foreach(class IN LISTS exact_classes)
      if(symbol MATCHES "^zunlumo::${class}::")
        list(FIND required "${symbol}" at)
        if(at EQUAL -1)
          string(APPEND failures "unlisted member exported: ${symbol}\n")
        endif()
      endif()
    endforeach()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH exported count)
message(STATUS "export set of ${LIBRARY}: ${count} symbols checked")
