#!/usr/bin/env python3
"""A SCORM package as a learning platform reads it: imsmanifest.xml at the top of the zip,
in the content-packaging structure of its version, one organization (the default) with
one item that launches one sharable content object, every file of the object in the zip
and every file of the zip in the object, and nothing that the page would fetch from
outside the zip.

usage: manifest_check.py ZIP VERSION(1.2|2004) PRACTICE(0|1)
Prints the launch address (the resource's href with the item's parameters) and exits 0,
or prints what is wrong and exits 1.
"""
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

CP = {"1.2": "http://www.imsproject.org/xsd/imscp_rootv1p1p2",
      "2004": "http://www.imsglobal.org/xsd/imscp_v1p1"}
ADLCP = {"1.2": "http://www.adlnet.org/xsd/adlcp_rootv1p2",
         "2004": "http://www.adlnet.org/xsd/adlcp_v1p3"}
SCHEMA_VERSION = {"1.2": "1.2", "2004": "2004 4th Edition"}
# The attribute that names the object's kind (its spelling differs between versions).
SCORM_TYPE = {"1.2": "scormtype", "2004": "scormType"}


def check(path, version, practice):
    problems = []
    z = zipfile.ZipFile(path)
    names = set(z.namelist())
    if "imsmanifest.xml" not in names:
        return None, ["no imsmanifest.xml at the top of the zip"]
    root = ET.fromstring(z.read("imsmanifest.xml"))
    cp, adlcp = CP[version], ADLCP[version]
    q = lambda tag: "{%s}%s" % (cp, tag)
    if root.tag != q("manifest"):
        problems.append("the root is %s, not the manifest of content packaging for %s" % (root.tag, version))
    if not root.get("identifier"):
        problems.append("the manifest has no identifier")
    ids = [e.get("identifier") for e in root.iter() if e.get("identifier")]
    if len(ids) != len(set(ids)):
        problems.append("identifiers are not unique: %s" % ids)
    schema = root.findtext(q("metadata") + "/" + q("schema"))
    schemaversion = root.findtext(q("metadata") + "/" + q("schemaversion"))
    if schema != "ADL SCORM" or schemaversion != SCHEMA_VERSION[version]:
        problems.append("metadata says %r %r" % (schema, schemaversion))

    orgs = root.find(q("organizations"))
    default = orgs.get("default") if orgs is not None else None
    org = [o for o in (orgs if orgs is not None else []) if o.get("identifier") == default]
    if len(org) != 1:
        return None, problems + ["the default organization %r is not there once" % default]
    org = org[0]
    if not (org.findtext(q("title")) or "").strip():
        problems.append("the organization has no title")
    items = org.findall(q("item"))
    if len(items) != 1 or items[0].findall(q("item")):
        return None, problems + ["the organization holds %d items, not one leaf" % len(items)]
    item = items[0]
    want_title = "Q - 4: Тренировка" if practice else "Q - 4"
    if item.findtext(q("title")) != want_title or org.findtext(q("title")) != want_title:
        problems.append("titles %r %r, not %r" % (org.findtext(q("title")), item.findtext(q("title")), want_title))
    resources = {r.get("identifier"): r for r in root.find(q("resources"))}
    res = resources.get(item.get("identifierref"))
    if res is None:
        return None, problems + ["the item's identifierref %r names no resource" % item.get("identifierref")]
    if res.get("type") != "webcontent" or res.get("{%s}%s" % (adlcp, SCORM_TYPE[version])) != "sco":
        problems.append("the resource is %r of kind %r, not webcontent sco" % (res.get("type"), res.attrib))
    href = res.get("href")
    listed = [f.get("href") for f in res.findall(q("file"))]
    if href not in names or href not in listed:
        problems.append("the launch file %r is not in the zip and the resource" % href)
    if set(listed) != names - {"imsmanifest.xml"}:
        problems.append("files listed %s, in the zip %s" % (sorted(listed), sorted(names)))
    parameters = item.get("parameters") or ""
    args = dict(re.findall(r"[?&]([^=&]+)=([^&]*)", parameters))
    if not parameters.startswith("?") or args.get("scorm") != version or \
            (args.get("practice") == "1") != bool(practice):
        problems.append("the item's parameters %r" % parameters)

    # Nothing fetched from outside the zip: the page's own references stay inside it.
    page = z.read(href).decode("utf-8")
    for ref in re.findall(r'(?:src|href)\s*=\s*"([^"]*)"', page):
        if ref not in names:
            problems.append("the page refers to %r, which is not in the zip" % ref)
    for name in names:
        if name.endswith((".js", ".html")) and re.search(rb"https?://", z.read(name)):
            problems.append("%s names an address outside the zip" % name)
    return href + parameters, problems


def main():
    path, version, practice = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
    launch, problems = check(path, version, practice)
    if problems:
        for p in problems:
            print("%s: %s" % (path, p))
        sys.exit(1)
    print(launch)


if __name__ == "__main__":
    main()
