// The console's library; its windows and behaviour classes live beside this file.
