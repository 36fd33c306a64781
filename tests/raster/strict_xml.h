#pragma once
// Whether a strict XML reader (libxml2) finds a text well-formed. Namespace errors are no
// well-formedness errors; depth and size limits are lifted, since the SVG reader accepts
// deeper and larger documents. Nothing is loaded from outside.
#include <libxml/parser.h>

#include <string_view>

namespace skivra {

inline bool is_well_formed_xml(std::string_view text) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return false;
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), "written.svg", "UTF-8",
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  const bool ok = doc && ctxt->wellFormed;
  xmlFreeDoc(doc);
  xmlFreeParserCtxt(ctxt);
  return ok;
}

}  // namespace skivra
