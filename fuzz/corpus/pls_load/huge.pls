[PlayList]
NumberOfEntries=0x7fffffff
FILE5 = "q.mp3"
; c
