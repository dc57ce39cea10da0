// Marks what the zunlumo shared library exports; everything else in it stays hidden.
#ifndef ZUNLUMO_EXPORT_HPP
#define ZUNLUMO_EXPORT_HPP

#if defined(_WIN32)
#  if defined(ZUNLUMO_BUILDING)
#    define ZUNLUMO_API __declspec(dllexport)
#  else
#    define ZUNLUMO_API __declspec(dllimport)
#  endif
#else
// The library is built with hidden visibility, so a class that lacks this mark is
// missing from the export set here as it would be on Windows.
#  define ZUNLUMO_API __attribute__((visibility("default")))
#endif

#endif
