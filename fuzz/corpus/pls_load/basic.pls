[playlist]
File1=a.mp3
file2=Sub\b.mp3
File0=
NumberOfEntries=2
[x]
y=1
