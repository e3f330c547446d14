#pragma once
// Base64 packing of an element's children, shared by the echo recording file and the threshold descriptor
// file.
//
// EncodeXmlNodeData replaces the children of Node by one text: the Base64 (standard alphabet, "=" padding,
// lines of at most 76 characters separated by CR LF) of the UTF-8 XML text of an element with Node's name,
// no attributes and Node's former children. Node's own attributes stay. False for a null node.
//
// DecodeXmlNodeData reverses it: it takes Node's text, removes Node's children, decodes the Base64 and parses
// the XML, then appends copies of the parsed element's child elements to Node. Node's own attributes stay
// (an attribute the parsed element carries replaces the one of that name), except an "Encoded" marker,
// which goes. False for a null node, an empty
// text, a text that is not Base64 (line breaks and blanks aside) or not XML; Node is then left without
// children.

#include "platform/TXmlNode.h"

bool EncodeXmlNodeData(TXmlNode Node);
bool DecodeXmlNodeData(TXmlNode Node);
