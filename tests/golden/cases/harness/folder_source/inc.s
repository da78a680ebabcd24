// included

