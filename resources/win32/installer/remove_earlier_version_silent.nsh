; A silent install shows no pages, so the earlier version is removed here,
; as the install starts; with pages that was done before the first page.
${If} ${Silent}
  Call RemoveEarlierVersion
${EndIf}
