#pragma once

#include "foundation/text/VTString.h"
#include "foundation/xml/XMLNodeTable.h"
#include "foundation/xml/XMLTokenizer.h"

/// Adds the elements from the reader's position on to `parent` and returns the first of them, or 0. Nothing stops it:
/// a fault is flagged on the nodes, and the message of the first one is left in `error`. An element that is not ended
/// keeps only its start tag, and its children become its siblings.
int BuildTree(XMLNodeTable& nodes, int parent, XMLReader& reader, bool ignoreCase, VTString& error);
