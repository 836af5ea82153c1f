#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows package managers' manifests of a build, field by field.

    manager_manifests_test.py MANIFESTS_DIR ZIP SETUP VERSION

MANIFESTS_DIR holds winget/ (the version, installer, default-locale and
locale manifests of one package version) and scoop/vantiro.json. Every
field is checked against the rules of the managers' published schemas
(winget manifest schema 1.6.0, Scoop's app manifest schema): the required
fields, no field the schema does not know, the types, patterns, lengths and
allowed values of each; and against the downloads: the hashes are those of
ZIP and SETUP, the URLs end in their names, the programs, shortcuts and
persistent data Scoop is given are in the zip. Needs Debian's python3-yaml.
"""
import datetime
import hashlib
import json
import os
import re
import sys
import zipfile

import yaml

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


# --- winget, schema 1.6.0 ---------------------------------------------------
# A field's rule: (types, check) where check(value) returns an error or None.
def pattern(regex, max_length=None):
    def check(value):
        if max_length is not None and len(value) > max_length:
            return "longer than %d" % max_length
        if not re.search(regex, value):
            return "does not match %s" % regex
        return None
    return check


def length(low, high):
    return lambda value: None if low <= len(value) <= high else "length not in %d..%d" % (low, high)


def one_of(*values):
    return lambda value: None if value in values else "not one of %s" % ", ".join(values)


def each(rule, max_items, unique=True):
    def check(items):
        if len(items) > max_items:
            return "more than %d items" % max_items
        if unique and len(set(map(json.dumps, items))) != len(items):
            return "items repeat"
        for item in items:
            error = check_value(rule, item)
            if error:
                return "item %r: %s" % (item, error)
        return None
    return check


def mapping(fields, required=()):
    def check(value):
        errors = check_mapping(value, fields, required)
        return "; ".join(errors) if errors else None
    return check


def date(value):
    try:
        datetime.date.fromisoformat(str(value))
    except ValueError:
        return "no date YYYY-MM-DD"
    return None


IDENTIFIER = (str, pattern(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$', 128))
VERSION = (str, pattern(r'^[^\\/:*?"<>|\x01-\x1f]+$', 128))
LOCALE = (str, pattern(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$", 20))
MANIFEST_VERSION = (str, pattern(r"^(0|[1-9][0-9]{0,4})(\.(0|[1-9][0-9]{0,4})){2}$"))
URL = (str, pattern(r"^[Hh][Tt][Tt][Pp][Ss]?://.+$", 2048))
SHA256 = (str, pattern(r"^[A-Fa-f0-9]{64}$"))
TAG = (str, length(1, 40))
SWITCH = (str, length(1, 512))
ARCHITECTURE = (str, one_of("x86", "x64", "arm", "arm64", "neutral"))
INSTALLER_TYPE = (str, one_of("msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn",
                              "pwa", "portable"))
PRODUCT_CODE = (str, length(1, 255))

COMMON = {"PackageIdentifier": IDENTIFIER, "PackageVersion": VERSION,
          "ManifestVersion": MANIFEST_VERSION}
VERSION_FIELDS = dict(COMMON, DefaultLocale=LOCALE, ManifestType=(str, one_of("version")))
INSTALLER_ENTRY = {
    "InstallerLocale": LOCALE, "Platform": (list, each((str, one_of("Windows.Desktop", "Windows.Universal")), 2)),
    "MinimumOSVersion": (str, pattern(r"^[0-9]+(\.[0-9]+){0,3}$")),
    "Architecture": ARCHITECTURE, "InstallerType": INSTALLER_TYPE,
    "Scope": (str, one_of("user", "machine")),
    "InstallerUrl": URL, "InstallerSha256": SHA256,
    "InstallModes": (list, each((str, one_of("interactive", "silent", "silentWithProgress")), 3)),
    "InstallerSwitches": (dict, mapping({name: SWITCH for name in (
        "Silent", "SilentWithProgress", "Interactive", "InstallLocation", "Log", "Upgrade")}
        | {"Custom": (str, length(1, 2048))})),
    "UpgradeBehavior": (str, one_of("install", "uninstallPrevious", "deny")),
    "Commands": (list, each((str, length(1, 40)), 16)),
    "ProductCode": PRODUCT_CODE,
    "ReleaseDate": ((str, datetime.date), date),
    "AppsAndFeaturesEntries": (list, each((dict, mapping({
        "DisplayName": (str, length(1, 256)), "Publisher": (str, length(1, 256)),
        "DisplayVersion": (str, length(1, 128)), "ProductCode": PRODUCT_CODE,
        "UpgradeCode": PRODUCT_CODE, "InstallerType": INSTALLER_TYPE})), 128)),
    "ElevationRequirement": (str, one_of("elevationRequired", "elevationProhibited", "elevatesSelf")),
    "InstallationMetadata": (dict, mapping({"DefaultInstallLocation": (str, length(1, 2048))})),
}
INSTALLER_FIELDS = dict(COMMON, **{k: v for k, v in INSTALLER_ENTRY.items()
                                   if k not in ("Architecture", "InstallerUrl", "InstallerSha256")},
                        Installers=(list, each((dict, mapping(
                            INSTALLER_ENTRY, ("Architecture", "InstallerUrl", "InstallerSha256"))),
                            1024, unique=False)),
                        ManifestType=(str, one_of("installer")))
LOCALE_FIELDS = dict(
    COMMON, PackageLocale=LOCALE, Publisher=(str, length(2, 256)), PublisherUrl=URL,
    PublisherSupportUrl=URL, PrivacyUrl=URL, Author=(str, length(2, 256)),
    PackageName=(str, length(2, 256)), PackageUrl=URL, License=(str, length(3, 512)), LicenseUrl=URL,
    Copyright=(str, length(3, 512)), CopyrightUrl=URL, ShortDescription=(str, length(3, 256)),
    Description=(str, length(3, 10000)), Tags=(list, each(TAG, 16)),
    ReleaseNotes=(str, length(1, 10000)), ReleaseNotesUrl=URL, InstallationNotes=(str, length(1, 10000)),
    ManifestType=(str, one_of("locale")))
DEFAULT_LOCALE_FIELDS = dict(LOCALE_FIELDS, Moniker=TAG, ManifestType=(str, one_of("defaultLocale")))
REQUIRED = {
    "version": ("PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"),
    "installer": ("PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"),
    "defaultLocale": ("PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"),
    "locale": ("PackageIdentifier", "PackageVersion", "PackageLocale", "ManifestType", "ManifestVersion"),
}


def check_value(rule, value):
    types, check = rule
    if not isinstance(value, types) or isinstance(value, bool):
        return "is a %s" % type(value).__name__
    return check(value) if check else None


def check_mapping(document, fields, required):
    errors = []
    for name in required:
        if name not in document:
            errors.append("lacks %s" % name)
    for name, value in document.items():
        if name not in fields:
            errors.append("has the unknown field %s" % name)
            continue
        error = check_value(fields[name], value)
        if error:
            errors.append("%s %s" % (name, error))
    return errors


def sha256(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def check_winget(folder, setup, version):
    documents = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as text:
            document = yaml.safe_load(text)
        if not isinstance(document, dict):
            fail("winget/%s is no YAML mapping" % name)
            continue
        documents[name] = document
    kinds = {}
    for name, document in documents.items():
        kind = document.get("ManifestType")
        fields = {"version": VERSION_FIELDS, "installer": INSTALLER_FIELDS,
                  "defaultLocale": DEFAULT_LOCALE_FIELDS, "locale": LOCALE_FIELDS}.get(kind)
        if fields is None:
            fail("winget/%s: ManifestType %r" % (name, kind))
            continue
        for error in check_mapping(document, fields, REQUIRED[kind]):
            fail("winget/%s: %s" % (name, error))
        kinds.setdefault(kind, []).append((name, document))
        # The file names winget's repository expects.
        identifier = document.get("PackageIdentifier", "")
        expected = {"version": identifier + ".yaml", "installer": identifier + ".installer.yaml"}.get(
            kind, "%s.locale.%s.yaml" % (identifier, document.get("PackageLocale")))
        if name != expected:
            fail("winget/%s should be named %s" % (name, expected))

    for kind in ("version", "installer", "defaultLocale"):
        if len(kinds.get(kind, [])) != 1:
            fail("winget: %d %s manifests, not one" % (len(kinds.get(kind, [])), kind))
    if failures:
        return
    same = {(d["PackageIdentifier"], d["PackageVersion"], d["ManifestVersion"]) for d in documents.values()}
    if len(same) != 1:
        fail("winget: the manifests differ in identifier, version or manifest version: %s" % same)
    if documents and next(iter(same))[1] != version:
        fail("winget: PackageVersion is %s, not %s" % (next(iter(same))[1], version))

    default = kinds["version"][0][1]["DefaultLocale"]
    if default != "de-DE" or kinds["defaultLocale"][0][1]["PackageLocale"] != default:
        fail("winget: the default locale is %s, its manifest's %s" %
             (default, kinds["defaultLocale"][0][1]["PackageLocale"]))
    locales = [d["PackageLocale"] for _, d in kinds.get("locale", [])]
    if locales != ["en-US"]:
        fail("winget: other locales than en-US: %s" % locales)

    installer = kinds["installer"][0][1]
    entries = installer["Installers"]
    merged = [dict({k: v for k, v in installer.items() if k in INSTALLER_ENTRY}, **entry) for entry in entries]
    if len(merged) != 1:
        fail("winget: %d installers, not the one setup.exe" % len(merged))
        return
    entry = merged[0]
    for name, wanted in (("InstallerType", "nullsoft"), ("Scope", "user"), ("Architecture", "x64")):
        if entry.get(name) != wanted:
            fail("winget: %s is %r, not %s" % (name, entry.get(name), wanted))
    switches = entry.get("InstallerSwitches", {})
    if switches.get("Silent") != "/S" or switches.get("SilentWithProgress") != "/S":
        fail("winget: NSIS installs silently with /S, the switches are %s" % switches)
    if not switches.get("InstallLocation", "").startswith("/D=<INSTALLPATH>"):
        fail("winget: InstallLocation is not NSIS's /D=<INSTALLPATH>")
    if entry["InstallerSha256"].lower() != sha256(setup):
        fail("winget: InstallerSha256 is not the SHA-256 of %s" % os.path.basename(setup))
    if not entry["InstallerUrl"].startswith("https://") or \
            not entry["InstallerUrl"].endswith("/" + os.path.basename(setup)):
        fail("winget: InstallerUrl %s is no https address of %s" % (entry["InstallerUrl"], setup))
    for arp in entry.get("AppsAndFeaturesEntries", []):
        if arp.get("DisplayVersion") != version:
            fail("winget: AppsAndFeaturesEntries' DisplayVersion is %s" % arp.get("DisplayVersion"))


# --- Scoop ------------------------------------------------------------------
SCOOP_FIELDS = {"##", "_comment", "architecture", "autoupdate", "bin", "checkver", "cookie", "depends",
                "description", "env_add_path", "env_set", "extract_dir", "extract_to", "hash", "homepage",
                "innosetup", "installer", "license", "msi", "notes", "persist", "post_install",
                "post_uninstall", "pre_install", "pre_uninstall", "psmodule", "shortcuts", "suggest",
                "uninstaller", "url", "version"}
SCOOP_ARCHITECTURE_FIELDS = {"bin", "checkver", "extract_dir", "hash", "installer", "msi", "post_install",
                             "pre_install", "shortcuts", "uninstaller", "url"}
SCOOP_HASH = r"^([a-fA-F0-9]{64}|(sha1|sha256|sha512|md5):([a-fA-F0-9]{32}|[a-fA-F0-9]{40}|[a-fA-F0-9]{64}|[a-fA-F0-9]{128}))$"


def strings(value):
    """A string or a non-empty array of strings as a list, else None."""
    if isinstance(value, str):
        return [value]
    if isinstance(value, list) and value and all(isinstance(v, str) for v in value):
        return value
    return None


def check_scoop(path, zip_path, version):
    with open(path, encoding="utf-8") as text:
        manifest = json.load(text)
    for name in manifest:
        if name not in SCOOP_FIELDS:
            fail("scoop: unknown field %s" % name)
    if not re.match(r"^[\w\-.+_]+$", str(manifest.get("version", ""))) or manifest["version"] != version:
        fail("scoop: version is %r, not %s" % (manifest.get("version"), version))
    # What Scoop's own buckets require besides the schema's "version".
    for name in ("description", "homepage", "license"):
        if not isinstance(manifest.get(name), str) or not manifest[name]:
            fail("scoop: no %s" % name)
    if not re.match(r"^https?://\S+$", manifest.get("homepage", "")):
        fail("scoop: homepage is no URL")
    if manifest.get("license") != "GPL-3.0-or-later":
        fail("scoop: license is %r" % manifest.get("license"))
    for name in ("##", "notes", "pre_install", "post_install"):
        if name in manifest and strings(manifest[name]) is None:
            fail("scoop: %s is no string or array of strings" % name)

    architectures = manifest.get("architecture", {})
    for arch, fields in architectures.items():
        if arch not in ("32bit", "64bit", "arm64"):
            fail("scoop: unknown architecture %s" % arch)
        for name in fields:
            if name not in SCOOP_ARCHITECTURE_FIELDS:
                fail("scoop: architecture %s has the unknown field %s" % (arch, name))
    if set(architectures) != {"64bit"} or "url" in manifest or "hash" in manifest:
        fail("scoop: the download is not the one of 64-bit Windows only")
        return
    download = architectures["64bit"]
    urls, hashes = strings(download.get("url")), strings(download.get("hash"))
    if not urls or not hashes or len(urls) != len(hashes):
        fail("scoop: each url needs its hash: %s, %s" % (urls, hashes))
        return
    if urls != ["https://" + urls[0][8:]] or "$" in urls[0] or \
            not urls[0].endswith("/" + os.path.basename(zip_path)):
        fail("scoop: url %s is no https address of %s" % (urls[0], os.path.basename(zip_path)))
    if not re.match(SCOOP_HASH, hashes[0]) or hashes[0].lower().split(":")[-1] != sha256(zip_path):
        fail("scoop: hash is not the SHA-256 of %s" % os.path.basename(zip_path))

    with zipfile.ZipFile(zip_path) as archive:
        present = set(archive.namelist())
    made = set(re.findall(r"\$dir\\\\?([\w.-]+)", " ".join(strings(manifest.get("pre_install", "")) or [])))
    bins = strings(manifest.get("bin"))
    if not bins:
        fail("scoop: no bin")
    for program in bins or []:
        if program not in present | made:
            fail("scoop: bin %s is neither in the zip nor made by pre_install" % program)
    shortcuts = manifest.get("shortcuts")
    if not isinstance(shortcuts, list) or not shortcuts:
        fail("scoop: no shortcuts")
    for shortcut in shortcuts or []:
        if strings(shortcut) is None or not 2 <= len(shortcut) <= 4:
            fail("scoop: shortcut %r is not 2 to 4 strings" % shortcut)
        elif shortcut[0] not in present:
            fail("scoop: the shortcut's program %s is not in the zip" % shortcut[0])
    if manifest.get("persist") != "rausch.txt" or "rausch.txt" not in present:
        fail("scoop: the table rausch.txt of the zip is not its persistent data")
    if "vantiro.cmd" in made and "/D \"%~dp0\"" not in manifest["pre_install"]:
        fail("scoop: the command vantiro does not start the program in its folder")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    folder, zip_path, setup, version = sys.argv[1:]
    check_winget(os.path.join(folder, "winget"), setup, version)
    check_scoop(os.path.join(folder, "scoop", "vantiro.json"), zip_path, version)
    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()
